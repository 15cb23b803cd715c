/*
 * Drives HTTPTransfer against a loopback server that replies with scripted bytes, and checks the
 * final result, the collected content and the request as it arrived. SendRawRequest returns while
 * the transfer is still under way, so the tests poll through await_final until the result stops
 * being pending. The server's request() joins its thread, so it is called once the transfer has
 * ended. The last test replaces the network with an in-memory demo channel, which is set
 * statically and therefore has to be taken away again before other tests run.
 */
#include "framework/app/net/HTTPTransfer.h"

#include "framework/app/demo/HTTPDemoChannel.h"

#include "LoopbackServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

using Vorn::HTTPTransfer;

// Polls until the result is final; bounded so that a fault fails the test.
int await_final(HTTPTransfer& transfer)
{
    // The steady clock keeps the bound right when the system time is changed during a test.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int result = transfer.PollResult();
    while (result == HTTPTransfer::RESULT_PENDING && std::chrono::steady_clock::now() < give_up) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        result = transfer.PollResult();
    }
    // Still RESULT_PENDING if the ten seconds ran out, so the caller's comparison fails instead of
    // the test hanging.
    return result;
}

// Has no Content-Length, so the loopback server takes the request as whole at the blank line.
const char kGet[] = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

struct AnswerCase
{
    const char* name;
    // Each piece goes out in a send of its own with a pause after it, so the client can meet the
    // cuts between pieces in separate receives.
    std::vector<std::string> pieces;
    int result;
    std::string content;
};

TEST(HTTPTransfer, AnswersAreCollectedByTheirFraming)
{
    // Its 26 letters are the chunk size 1A in hex; the chunked case cuts that size line between
    // "1" and "A", and later a line end between "\r" and "\n".
    const std::string alphabet = "abcdefghijklmnopqrstuvwxyz";
    const std::string big(1000, 'z');
    // Content past the announced length is dropped: length 5 keeps "hello" of "helloIGNORED".
    // Answers with a result other than 0 leave the content empty, even when a body was sent.
    const AnswerCase cases[] = {
        {"length", {"HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhelloIGNORED"}, 0, "hello"},
        {"length over several receives",
         {"HTTP/1.1 200 OK\r\nContent-Le", "ngth: 1000\r\n\r\n" + big.substr(0, 300), big.substr(300)}, 0, big},
        {"chunked, pieces split inside lines and line ends",
         {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1", "A\r\n" + alphabet.substr(0, 10),
          alphabet.substr(10) + "\r", "\n3\r\nxyz\r\n0\r\n\r\n"},
         0, alphabet + "xyz"},
        {"any encoding but identity is chunked", {"HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\n\r\n2\r\nok\r\n0\r\n\r\n"}, 0, "ok"},
        {"no length: until the server closes", {"HTTP/1.1 200 OK\r\n\r\nfirst ", "second"}, 0, "first second"},
        {"length 0 counts as none", {"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\nall ", "of it"}, 0, "all of it"},
        {"size line with an extension ends the transfer", {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5;x=1\r\nhello\r\n0\r\n\r\n"}, 0, ""},
        {"404", {"HTTP/1.1 404 Not Found\r\nContent-Length: 3\r\n\r\nabc"}, 3, ""},
        {"302 on 1.0", {"HTTP/1.0 302 Found\r\n\r\nmoved"}, 4, ""},
        {"short status line", {"HTTP/1.1\r\n\r\nx"}, 4, ""},
        {"closed before the headers end", {"HTTP/1.1 200 OK\r\nContent-Len"}, 0, ""},
    };
    for (const AnswerCase& answer : cases) {
        SCOPED_TRACE(answer.name);
        apptest::LoopbackServer server(answer.pieces);
        HTTPTransfer transfer;
        transfer.SendRawRequest(server.address(), kGet);
        EXPECT_EQ(await_final(transfer), answer.result);
        EXPECT_EQ(transfer.GetContent(), answer.content);
        // Compared after the result is final; request() joins the server's thread, so nothing is
        // still being appended.
        EXPECT_EQ(server.request(), kGet);
    }
}

TEST(HTTPTransfer, RequestGoesOutByteForByteAndTheLengthHeaderIsKept)
{
    std::string body;
    // 7 and 256 share no factor, so every run of 256 steps yields each byte value once; the first
    // byte is already NUL, which would cut the body short if it were handled as a C string.
    for (int i = 0; i < 70000; ++i)
        body += static_cast<char>(i * 7);  // NUL and every other byte, far beyond one send
    const std::string request = "POST /upload HTTP/1.1\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    apptest::LoopbackServer server({"HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"});
    HTTPTransfer transfer;
    // The path in the target does not alter the request, which is sent exactly as passed.
    transfer.SendRawRequest("http://" + server.address() + "/upload", request);
    EXPECT_EQ(await_final(transfer), HTTPTransfer::RESULT_DONE);
    EXPECT_EQ(transfer.GetContent(), "ok");
    EXPECT_EQ(transfer.GetContentLength(), 2);
    // A plain comparison, so that a failure does not print 70000 binary bytes.
    EXPECT_TRUE(server.request() == request);
}

TEST(HTTPTransfer, TargetIsSplitIntoSchemeHostPortAndPath)
{
    apptest::LoopbackServer server({"HTTP/1.1 200 OK\r\n\r\n"});
    HTTPTransfer transfer;
    transfer.SendRawRequest("http://" + server.address() + "/a/b?c", kGet);
    // These parts are read before the result is awaited, so they must be set by the time
    // SendRawRequest returns.
    EXPECT_EQ(transfer.GetScheme(), "http");
    EXPECT_EQ(transfer.GetHost(), "127.0.0.1");
    EXPECT_EQ(transfer.GetPort(), server.port());
    EXPECT_EQ(transfer.GetPath(), "/a/b?c");
    EXPECT_EQ(await_final(transfer), HTTPTransfer::RESULT_DONE);

    // No port and no path: port 80 and "/" (the connection is refused or answered; either way it ends).
    transfer.SetTimeout(2000);
    transfer.SendRawRequest("127.0.0.1", kGet);
    EXPECT_EQ(transfer.GetScheme(), "");
    EXPECT_EQ(transfer.GetPort(), 80);
    EXPECT_EQ(transfer.GetPath(), "/");
    // What listens on port 80 depends on the machine, so the wait is cut short and its result is
    // not checked.
    transfer.Cancel();
    await_final(transfer);
}

TEST(HTTPTransfer, FailuresEndInTheirResults)
{
    // One object serves all three sends: a failed transfer must not spoil the next one.
    HTTPTransfer transfer;
    transfer.SendRawRequest("127.0.0.1:" + std::to_string(apptest::closed_loopback_port()), kGet);
    EXPECT_EQ(await_final(transfer), HTTPTransfer::RESULT_CONNECT_FAIL);
    transfer.SendRawRequest("http://:81/", kGet);
    EXPECT_EQ(await_final(transfer), HTTPTransfer::RESULT_INVALID_HOST);
    // 70000 is above the highest port, 65535; cut to 16 bits it would become 4464 and address
    // another port.
    transfer.SendRawRequest("127.0.0.1:70000", kGet);
    EXPECT_EQ(await_final(transfer), HTTPTransfer::RESULT_CONNECT_FAIL);
}

TEST(HTTPTransfer, SilentServerTimesOutAndCancelEndsAWait)
{
    {
        apptest::LoopbackServer silent({});
        HTTPTransfer transfer;
        transfer.SetTimeout(300);
        const auto start = std::chrono::steady_clock::now();
        transfer.SendRawRequest(silent.address(), kGet);
        EXPECT_EQ(await_final(transfer), HTTPTransfer::RESULT_TIMED_OUT);
        // The silent server would let go by itself only after ten seconds, so ending within five
        // shows that the transfer's own timeout of 300 ms ended the wait.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        EXPECT_EQ(transfer.GetContent(), "");
    }
    {
        apptest::LoopbackServer silent({});
        HTTPTransfer transfer;
        transfer.SendRawRequest(silent.address(), kGet);
        // Gives the transfer time to get under way, so that Cancel meets a running wait rather
        // than one not yet begun.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_EQ(transfer.PollResult(), HTTPTransfer::RESULT_PENDING);
        transfer.Cancel();
        EXPECT_EQ(await_final(transfer), HTTPTransfer::RESULT_CANCELLED);
    }
}

TEST(HTTPTransfer, ClearGoesBackToIdleAndEverySendTakesTwoIds)
{
    apptest::LoopbackServer server({"HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\nx"});
    HTTPTransfer transfer;
    EXPECT_EQ(transfer.PollResult(), HTTPTransfer::RESULT_IDLE);
    // Ids are compared relative to this one: if it were 0, the send would give 2 and the later
    // Clear 3. Polling takes none.
    const int first = transfer.GetTransferId();
    transfer.SendRawRequest(server.address(), kGet);
    EXPECT_EQ(transfer.GetTransferId(), first + 2);
    EXPECT_EQ(await_final(transfer), HTTPTransfer::RESULT_DONE);
    EXPECT_EQ(transfer.PollResult(), HTTPTransfer::RESULT_DONE);  // a final result stays
    transfer.Clear();
    EXPECT_EQ(transfer.PollResult(), HTTPTransfer::RESULT_IDLE);
    EXPECT_EQ(transfer.GetContent(), "");
    EXPECT_EQ(transfer.GetTransferId(), first + 3);
}

// A demo in memory: the HTTP result events in order.
class FakeDemo : public Vorn::HTTPDemoChannel
{
public:
    struct Event
    {
        int id;
        int result;
        std::string content;
    };

    bool IsPlayingDemo() override { return playing; }
    bool IsRecordingDemo() override { return recording; }
    // Hands out the front event only when it is due and belongs to this transfer; otherwise the
    // outputs stay untouched. The event is then erased, so each is delivered once and in order.
    bool ReadDemoHTTPResult(int transferId, int& result, std::string& content) override
    {
        if (!due || events.empty() || events.front().id != transferId)
            return false;
        result = events.front().result;
        content = events.front().content;
        events.erase(events.begin());
        return true;
    }
    void WriteDemoHTTPResult(int transferId, int result, const std::string& content) override
    {
        events.push_back({transferId, result, content});
    }

    bool playing = false;
    bool recording = false;
    bool due = false;
    std::vector<Event> events;
};

// Resets the static channel when the scope ends, also when an ASSERT leaves the test early.
// Declare it after the demo, so that the pointer is withdrawn before the demo is destroyed.
struct DemoChannelScope
{
    explicit DemoChannelScope(FakeDemo& demo) { HTTPTransfer::SetDemoChannel(&demo); }
    ~DemoChannelScope() { HTTPTransfer::SetDemoChannel(nullptr); }
};

TEST(HTTPTransfer, RecordingWritesEveryChangeOfResultAndPlaybackAnswersFromTheDemo)
{
    FakeDemo demo;
    DemoChannelScope scope(demo);
    demo.recording = true;
    int recordedId = 0;
    {
        apptest::LoopbackServer server({"HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nbody"});
        HTTPTransfer transfer;
        transfer.SendRawRequest(server.address(), kGet);
        recordedId = transfer.GetTransferId();
        EXPECT_EQ(await_final(transfer), HTTPTransfer::RESULT_DONE);
        // One more poll after the final result; it must not add a third event, since only changes
        // are recorded.
        transfer.PollResult();
    }
    ASSERT_EQ(demo.events.size(), 2u);
    EXPECT_EQ(demo.events[0].result, HTTPTransfer::RESULT_PENDING);
    EXPECT_EQ(demo.events[0].content, "");
    EXPECT_EQ(demo.events[1].result, HTTPTransfer::RESULT_DONE);
    EXPECT_EQ(demo.events[1].content, "body");
    EXPECT_EQ(demo.events[1].id, recordedId);

    // Played back, nothing connects (no server exists) and the results come
    // only when the demo's event for this transfer is due.
    demo.recording = false;
    demo.playing = true;
    HTTPTransfer transfer;
    // The id is not known before the send, so 0 holds its place until the transfer has its own;
    // the event is not due yet and cannot be read meanwhile.
    demo.events = {{0, HTTPTransfer::RESULT_DONE, "recorded"}};
    transfer.SendRawRequest("127.0.0.1:" + std::to_string(apptest::closed_loopback_port()), kGet);
    demo.events[0].id = transfer.GetTransferId();
    // Long enough for a real connection to the closed port to be refused; a result still pending
    // shows that none was tried.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(transfer.PollResult(), HTTPTransfer::RESULT_PENDING);
    demo.due = true;
    EXPECT_EQ(transfer.PollResult(), HTTPTransfer::RESULT_DONE);
    EXPECT_EQ(transfer.GetContent(), "recorded");
    transfer.Clear();  // no worker to wait for
    EXPECT_EQ(transfer.PollResult(), HTTPTransfer::RESULT_IDLE);
}

} // namespace
