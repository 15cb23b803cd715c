/*
 * Passes HTTP results between transfers and the application's demo, stamped with its current
 * update count; the application's playing and recording flags gate the two directions.
 */
#include "framework/app/demo/DemoHTTPChannel.h"

#include "framework/app/net/HTTPTransfer.h"
#include "framework/app/VornAppBase.h"

namespace Vorn {

DemoHTTPChannel::DemoHTTPChannel(VornAppBase& app) : m_app(app) { HTTPTransfer::SetDemoChannel(this); }

DemoHTTPChannel::~DemoHTTPChannel() { HTTPTransfer::SetDemoChannel(nullptr); }

bool DemoHTTPChannel::IsPlayingDemo() { return m_app.mPlayingDemo; }

bool DemoHTTPChannel::IsRecordingDemo() { return m_app.mRecordingDemo; }

bool DemoHTTPChannel::ReadDemoHTTPResult(int transferId, int& result, std::string& content)
{
    // Outside playback the demo is not consulted, and result and content stay as they were.
    return m_app.mPlayingDemo && m_app.mDemo.ReadHTTPResult(m_app.mUpdateCount, transferId, result, content);
}

void DemoHTTPChannel::WriteDemoHTTPResult(int transferId, int result, const std::string& content)
{
    if (m_app.mRecordingDemo)
        m_app.mDemo.WriteHTTPResult(m_app.mUpdateCount, transferId, result, content);
}

} // namespace Vorn
