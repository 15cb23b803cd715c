#pragma once

#include "framework/app/demo/HTTPDemoChannel.h"

namespace Vorn {

class VornAppBase;

// Ties HTTP transfers to the application's demo: registered with
// HTTPTransfer for as long as it exists.
class DemoHTTPChannel : public HTTPDemoChannel
{
public:
    explicit DemoHTTPChannel(VornAppBase& app);
    ~DemoHTTPChannel();
    DemoHTTPChannel(const DemoHTTPChannel&) = delete;
    DemoHTTPChannel& operator=(const DemoHTTPChannel&) = delete;

    bool IsPlayingDemo() override;
    bool IsRecordingDemo() override;
    bool ReadDemoHTTPResult(int transferId, int& result, std::string& content) override;
    void WriteDemoHTTPResult(int transferId, int result, const std::string& content) override;

private:
    VornAppBase& m_app;
};

} // namespace Vorn
