/*
 * Runs one HTTP request on a worker thread and lets the owner poll for its outcome, which a demo
 * can supply or record. A send first ends any earlier transfer, splits the address, then starts
 * the worker, which connects, sends, receives and publishes a result. m_stop ends the worker's
 * loops, while m_cancelled turns the final result into a cancellation. During playback no worker
 * starts, and polling takes the result from the demo channel. Recording happens on the owner's
 * thread, when it polls or waits.
 */
#include "framework/app/net/HTTPTransfer.h"

#include "framework/app/demo/HTTPDemoChannel.h"
#include "framework/app/util/StringUtils.h"
#include "platform/system/Clock.h"
#include "platform/system/NumberText.h"
#include "platform/net/TcpSocket.h"

#include <algorithm>

namespace Vorn {

namespace {

constexpr uint32_t kPollStepMs = 20;
constexpr int kSocketSliceMs = 100;
constexpr std::size_t kReceiveSize = 256;

std::atomic<int> g_nextTransferId{1};
std::atomic<HTTPDemoChannel*> g_demoChannel{nullptr};

// Playback matches results by id, so the number and order of draws must be the same as while
// recording. A new object draws one id and each send two more, one in Clear and one in
// ParseTarget.
int NextTransferId()
{
    return g_nextTransferId.fetch_add(1);
}

bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// The received bytes from `at` on; none when `at` lies past them (a chunk's
// line end may be skipped before it has arrived).
std::size_t BytesAfter(const std::string& received, std::size_t at)
{
    return received.size() > at ? received.size() - at : 0;
}

} // namespace

void HTTPTransfer::SetDemoChannel(HTTPDemoChannel* channel)
{
    g_demoChannel = channel;
}

HTTPTransfer::HTTPTransfer()
    : m_transferId(NextTransferId())
{
}

// Cancel only raises flags, and the worker uses this object's members until it ends, so
// destruction waits for it and then joins.
HTTPTransfer::~HTTPTransfer()
{
    Cancel();
    while (m_threadRunning)
        platform::sleep_ms(kPollStepMs);
    JoinFinishedWorker();
}

void HTTPTransfer::SendRawRequest(std::string_view address, std::string_view request)
{
    // Must come before the request is stored, because the Clear inside it empties m_request.
    ParseTarget(address);
    m_request = request;
    LaunchThread();
}

void HTTPTransfer::ParseTarget(std::string_view address)
{
    Clear();
    m_transferId = NextTransferId();
    m_target = address;
    m_stop = false;
    m_cancelled = false;
    m_result = RESULT_PENDING;
    m_content.clear();
    m_contentLength = 0;
    m_port = 80;
    m_scheme.clear();

    std::size_t hostStart = 0;
    const std::size_t slashes = address.find("//");
    if (slashes != std::string_view::npos) {
        m_scheme = address.substr(0, slashes > 0 ? slashes - 1 : 0);
        hostStart = slashes + 2;
    }
    const std::size_t slash = address.find('/', hostStart);
    if (slash != std::string_view::npos) {
        m_host = address.substr(hostStart, slash - hostStart);
        m_path = address.substr(slash);
    } else {
        m_host = address.substr(hostStart);
        m_path = "/";
    }
    const std::size_t colon = m_host.find(':');
    if (colon != std::string::npos) {
        // The port is not checked here; the worker ends with RESULT_CONNECT_FAIL when it is
        // outside 1 to 65535.
        m_port = platform::atoi_classic(std::string_view(m_host).substr(colon + 1));
        m_host.resize(colon);
    }
}

void HTTPTransfer::LaunchThread()
{
    m_active = true;
    HTTPDemoChannel* channel = g_demoChannel;
    if (channel != nullptr && channel->IsPlayingDemo())
        return;  // the result comes from the demo
    // Set before the thread starts, since the worker reads the deadline without a lock. It covers
    // the whole transfer, not each step.
    m_deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_timeoutMs);
    m_threadRunning = true;
    m_worker = std::thread([this] { WorkerProc(); });
}

void HTTPTransfer::JoinFinishedWorker()
{
    if (m_worker.joinable())
        m_worker.join();
}

void HTTPTransfer::Cancel()
{
    m_cancelled = true;
    m_stop = true;
}

void HTTPTransfer::Clear()
{
    if (m_threadRunning) {
        Cancel();
        WaitUntilDone();
    }
    // The join comes before the resets because the worker reads m_host and m_request and appends
    // to m_content. It is also needed for a worker that has already finished, as assigning to a
    // joinable std::thread terminates the program.
    JoinFinishedWorker();
    m_result = RESULT_IDLE;
    m_lastDemoResult = RESULT_IDLE;
    m_transferId = NextTransferId();
    m_content.clear();
    m_target.clear();
    m_request.clear();
    m_path.clear();
    m_stop = false;
    m_cancelled = false;
}

void HTTPTransfer::WaitUntilDone()
{
    while (m_active) {
        SyncWithDemo();
        platform::sleep_ms(kPollStepMs);
    }
}

int HTTPTransfer::PollResult()
{
    SyncWithDemo();
    return m_result;
}

void HTTPTransfer::SyncWithDemo()
{
    HTTPDemoChannel* channel = g_demoChannel;
    if (channel == nullptr)
        return;
    if (channel->IsPlayingDemo()) {
        int result = m_result;
        std::string content;
        if (channel->ReadDemoHTTPResult(m_transferId, result, content)) {
            m_result = result;
            m_content = std::move(content);
            m_lastDemoResult = result;
        }
    } else if (channel->IsRecordingDemo()) {
        // Read once, so the value compared, written and remembered is the same even if the worker
        // changes m_result meanwhile.
        const int result = m_result;
        if (result != m_lastDemoResult) {
            // While the result is pending the worker may still be appending to m_content, so it is
            // not touched and an empty text is recorded.
            channel->WriteDemoHTTPResult(m_transferId, result, result == RESULT_PENDING ? std::string() : m_content);
            m_lastDemoResult = result;
        }
    }
}

void HTTPTransfer::Finish(int result)
{
    // A time-out is final: the failure it causes in the step waiting keeps it.
    if (m_result != RESULT_TIMED_OUT)
        m_result = result;
    m_stop = true;
}

bool HTTPTransfer::AwaitSocket(platform::TcpSocket& socket, bool forReading, bool forWriting)
{
    using Wait = platform::TcpSocket::WaitResult;
    while (!m_stop) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(m_deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) {
            Finish(RESULT_TIMED_OUT);
            return false;
        }
        // Waits in short slices so that a cancel is noticed within about 100 ms; with 40 ms left
        // before the deadline it waits only 40.
        const Wait waited = socket.wait(forReading, forWriting, static_cast<int>(std::min<long long>(left, kSocketSliceMs)));
        if (waited == Wait::Failed) {
            Finish(RESULT_SOCKET_ERROR);
            return false;
        }
        if (waited == Wait::Ready)
            return true;
    }
    // A stop also answers true, so callers must test m_stop before using the socket. False means
    // that a result has already been set through Finish.
    return true;
}

void HTTPTransfer::WorkerProc()
{
    {
        // The inner block ends the socket's lifetime before the final result is published and the
        // running flags drop.
        platform::TcpSocket socket;
        if (!socket.valid())
            Finish(RESULT_SOCKET_ERROR);
        if (!m_stop) {
            const auto address = platform::resolve_host(m_host);
            if (!address) {
                Finish(RESULT_INVALID_HOST);
            } else if (m_port < 1 || m_port > 65535) {
                Finish(RESULT_CONNECT_FAIL);
            } else {
                using Connect = platform::TcpSocket::ConnectResult;
                const Connect connected = socket.connect(*address, static_cast<uint16_t>(m_port));
                // A socket error while waiting for the connection is overwritten with
                // RESULT_CONNECT_FAIL here, but a time-out is kept by Finish.
                if (connected == Connect::Failed)
                    Finish(RESULT_CONNECT_FAIL);
                else if (connected == Connect::InProgress && !AwaitSocket(socket, false, true))
                    Finish(RESULT_CONNECT_FAIL);
            }
        }
        while (!m_request.empty() && !m_stop) {
            if (!AwaitSocket(socket, false, true) || m_stop)
                break;
            // A send may take only part of the text; the part taken is erased and the loop goes on
            // until the request is empty.
            const long sent = socket.send(m_request);
            if (sent < 1)
                Finish(RESULT_SEND_FAIL);
            else
                m_request.erase(0, static_cast<std::size_t>(sent));
        }
        // After a failure or cancel m_stop is set, so this returns without reading.
        ReceiveResponse(socket);
    }
    // Cancellation wins over any result set earlier. A result still pending means that no step
    // failed, so it becomes RESULT_DONE.
    if (m_cancelled)
        m_result = RESULT_CANCELLED;
    else if (m_result == RESULT_PENDING)
        m_result = RESULT_DONE;
    // The worker still writes m_active after this flag drops, which is why seeing it false is not
    // enough and the owner must also join.
    m_threadRunning = false;
    m_active = false;
}

void HTTPTransfer::ReceiveResponse(platform::TcpSocket& socket)
{
    std::string received;
    std::size_t p = 0;
    std::size_t passStart = 0;
    bool chunked = false;
    bool headersDone = false;
    long chunkLeft = 0;
    long lengthLeft = 0;
    char bytes[kReceiveSize];

    while (!m_stop) {
        // New bytes are read only when the previous pass consumed nothing. While p still advances,
        // the loop keeps working through what has already arrived, so it does not wait on the
        // socket with whole lines unread.
        if (p == passStart) {
            if (!AwaitSocket(socket, true, false) || m_stop)
                break;
            const long got = socket.receive(bytes, sizeof bytes);
            if (got <= 0)
                break;
            received.append(bytes, static_cast<std::size_t>(got));
        }
        passStart = p;

        if (!headersDone) {
            const std::size_t end = received.find("\r\n", p);
            if (end == std::string::npos)
                continue;
            const std::string_view line = std::string_view(received).substr(p, end - p);
            p = end + 2;
            if (StartsWith(line, "HTTP/1.")) {
                // In "HTTP/1.1 200 OK" the code starts at character 9. Any code but 200 calls
                // Finish, whose stop ends the loop before a body is collected.
                const std::string_view code = line.size() > 9 ? line.substr(9, 3) : std::string_view();
                if (code == "404")
                    Finish(RESULT_NOT_FOUND);
                else if (code != "200")
                    Finish(RESULT_HTTP_ERROR);
            } else if (StartsWith(line, "Transfer-Encoding: ") && line.substr(19) != "identity") {
                chunked = true;
            } else if (StartsWith(line, "Content-Length: ")) {
                lengthLeft = m_contentLength = platform::atoi_classic(line.substr(16));
            } else if (line.empty()) {
                headersDone = true;
            }
            continue;
        }

        if (chunked) {
            if (chunkLeft == 0) {
                const std::size_t end = received.find("\r\n", p);
                if (end == std::string::npos)
                    continue;
                int size = 0;
                // The size line is hexadecimal: "1a" becomes "0x1a", 26 bytes. The closing chunk
                // of size 0, or a size that cannot be parsed, ends the body.
                if (!ParseInt("0x" + TrimWhitespace(std::string_view(received).substr(p, end - p)), size) || size <= 0)
                    break;
                p = end + 2;
                chunkLeft = size;
            }
            // A chunk may arrive in pieces: with 5 bytes due and 3 received, 3 are appended and 2
            // stay due.
            const long n = std::min<long>(chunkLeft, static_cast<long>(BytesAfter(received, p)));
            if (n > 0) {
                m_content.append(received, p, static_cast<std::size_t>(n));
                p += static_cast<std::size_t>(n);
                chunkLeft -= n;
                // Skips the line end after the chunk's data. It may not have arrived yet, leaving
                // p past the end of received; BytesAfter and find both cope with that.
                if (chunkLeft == 0)
                    p += 2;
            }
        } else if (lengthLeft < 1) {
            // Without a positive length the body runs until the peer closes the connection and
            // receive gives nothing more.
            if (p < received.size()) {
                m_content.append(received, p, std::string::npos);
                p = received.size();
            }
        } else {
            const long n = std::min<long>(lengthLeft, static_cast<long>(BytesAfter(received, p)));
            m_content.append(received, p, static_cast<std::size_t>(n));
            p += static_cast<std::size_t>(n);
            lengthLeft -= n;
            // Stops once the announced length is complete, without waiting for the peer to close;
            // bytes beyond it are not added.
            if (lengthLeft == 0)
                break;
        }
    }
}

} // namespace Vorn
