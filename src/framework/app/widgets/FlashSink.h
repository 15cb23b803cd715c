#pragma once

#include "platform/movie/MovieEvents.h"

namespace platform {
class MovieConnectionPoint;
class MovieControl;
} // namespace platform

namespace Vorn {

class FlashWidget;

// Takes a flash widget's movie events: every FSCommand with its two texts
// goes to the widget's listener as a MovieCommand. Counted; deletes itself
// when the last reference goes.
class FlashSink final : public platform::MovieEvents
{
public:
    explicit FlashSink(FlashWidget& widget);

    platform::MovieResult QueryInterface(platform::MovieInterface id, void** object) override;
    uint32_t AddRef() override;
    uint32_t Release() override;

    platform::MovieResult GetTypeInfoCount(uint32_t& count) override;
    platform::MovieResult GetTypeInfo(uint32_t index, void** info) override;
    platform::MovieResult GetIDsOfNames(const std::vector<std::wstring>& names, std::vector<int32_t>& ids) override;
    platform::MovieResult Invoke(int32_t dispatchId, const std::vector<platform::MovieVariant>& arguments) override;

    // Connects to the control's events; false when it has no place for them.
    bool Connect(platform::MovieControl& control);
    void Disconnect();

private:
    ~FlashSink();

    FlashWidget& mWidget;
    uint32_t mReferences = 0;
    platform::MovieConnectionPoint* mPoint = nullptr;  // referenced while connected
    uint32_t mCookie = 0;
};

} // namespace Vorn
