#pragma once

#include "platform/movie/MovieUnknown.h"
#include "platform/movie/MovieVariant.h"

#include <cstdint>
#include <vector>

namespace platform {

// The events of a movie control, as a dispatch interface: the control calls
// Invoke with the event's dispatch id and its arguments.
class MovieEvents : public MovieUnknown
{
public:
    static constexpr int32_t kReadyStateChange = -609;
    static constexpr int32_t kFSCommand = 150;  // (command, arguments)
    static constexpr int32_t kOnProgress = 1958;

    virtual MovieResult GetTypeInfoCount(uint32_t& count) = 0;
    virtual MovieResult GetTypeInfo(uint32_t index, void** info) = 0;
    virtual MovieResult GetIDsOfNames(const std::vector<std::wstring>& names, std::vector<int32_t>& ids) = 0;
    virtual MovieResult Invoke(int32_t dispatch_id, const std::vector<MovieVariant>& arguments) = 0;

protected:
    ~MovieEvents() = default;
};

} // namespace platform
