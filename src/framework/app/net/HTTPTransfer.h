#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>

namespace platform {
class TcpSocket;
}

namespace Vorn {

class HTTPDemoChannel;

// Sends one request text, built whole by the caller, to a host over TCP on a
// worker thread and collects the body of the HTTP/1.x answer. The owner polls
// the result; the content may be read once the result is final (not 2).
class HTTPTransfer
{
public:
    enum Result : int
    {
        RESULT_DONE = 0,
        RESULT_IDLE = 1,
        RESULT_PENDING = 2,
        RESULT_NOT_FOUND = 3,
        RESULT_HTTP_ERROR = 4,
        RESULT_CANCELLED = 5,
        RESULT_SOCKET_ERROR = 6,
        RESULT_INVALID_HOST = 7,
        RESULT_CONNECT_FAIL = 8,
        RESULT_SEND_FAIL = 9,
        // The whole transfer took longer than its time-out.
        RESULT_TIMED_OUT = 10,
    };

    static constexpr uint32_t kDefaultTimeoutMs = 60000;

    HTTPTransfer();
    virtual ~HTTPTransfer();
    HTTPTransfer(const HTTPTransfer&) = delete;
    HTTPTransfer& operator=(const HTTPTransfer&) = delete;

    // `address`: an optional scheme with "//", the host, an optional ":port"
    // (80 without one) and an optional path. The request goes out byte for
    // byte as given.
    void SendRawRequest(std::string_view address, std::string_view request);
    void Cancel();
    // Ends a running transfer and goes back to idle with a new id.
    void Clear();
    void WaitUntilDone();
    int PollResult();

    const std::string& GetContent() const { return m_content; }
    // The "Content-Length: " of the answer, 0 without one.
    int GetContentLength() const { return m_contentLength; }
    int GetTransferId() const { return m_transferId; }
    const std::string& GetScheme() const { return m_scheme; }
    const std::string& GetHost() const { return m_host; }
    int GetPort() const { return m_port; }
    const std::string& GetPath() const { return m_path; }

    // Transfers launched afterwards end with RESULT_TIMED_OUT when they take
    // longer (a blocking name lookup is not cut short).
    void SetTimeout(uint32_t milliseconds) { m_timeoutMs = milliseconds; }

    // The demo the transfers take part in; none outside an application.
    static void SetDemoChannel(HTTPDemoChannel* channel);

private:
    void ParseTarget(std::string_view address);
    void LaunchThread();
    void SyncWithDemo();
    void Finish(int result);
    bool AwaitSocket(platform::TcpSocket& socket, bool forReading, bool forWriting);
    void WorkerProc();
    void ReceiveResponse(platform::TcpSocket& socket);
    void JoinFinishedWorker();

    int m_transferId;
    std::string m_request;
    std::string m_target;
    std::string m_scheme;
    std::string m_host;
    int m_port = 80;
    std::string m_path;
    int m_contentLength = 0;
    std::string m_content;
    std::atomic<bool> m_active{false};
    std::atomic<bool> m_threadRunning{false};
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_cancelled{false};
    std::atomic<int> m_result{RESULT_IDLE};
    int m_lastDemoResult = RESULT_IDLE;
    uint32_t m_timeoutMs = kDefaultTimeoutMs;
    std::chrono::steady_clock::time_point m_deadline;
    std::thread m_worker;
};

} // namespace Vorn
