#pragma once

#include <string>

namespace Vorn {

// How HTTP transfers take part in demos: the application object implements
// it (with the HTTP result event of its demo stream) and hands itself to
// HTTPTransfer::SetDemoChannel while it exists.
class HTTPDemoChannel
{
public:
    virtual bool IsPlayingDemo() = 0;
    virtual bool IsRecordingDemo() = 0;
    // Playing: when the pending event of the current update is the HTTP
    // result of this transfer, takes its result and content and answers
    // true; an event of another transfer stays pending for its owner.
    virtual bool ReadDemoHTTPResult(int transferId, int& result, std::string& content) = 0;
    // Recording: appends an HTTP result event for this transfer.
    virtual void WriteDemoHTTPResult(int transferId, int result, const std::string& content) = 0;

protected:
    ~HTTPDemoChannel() = default;
};

} // namespace Vorn
