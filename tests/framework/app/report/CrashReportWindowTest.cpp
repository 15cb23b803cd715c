/*
 * Plays a user through the crash report's windows and checks which windows appeared, the result
 * and what reached the server. A User holds one action per window title and is attached before the
 * window runs; message boxes are answered by a script instead of being shown. The CrashReporter
 * tests cover the step before: the crashing run packs its settings into one environment entry,
 * which ReadWindowOrder turns back into the window's arguments. Environment, current folder,
 * application and server address are shared by the whole process, so the tests put them back.
 */
#include "framework/app/report/CrashReportHost.h"
#include "framework/app/report/CrashReportWindow.h"
#include "framework/app/report/CrashReporter.h"
#include "framework/app/net/HTTPTransfer.h"
#include "platform/files/Folders.h"
#include "platform/system/CrashSignals.h"
#include "platform/window/Clipboard.h"
#include "platform/window/MessageBox.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Window.h"

#include "net/LoopbackServer.h"
#include "support/ReportWindowUser.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using Vorn::CrashReportWindow;
using Vorn::HTTPTransfer;
using User = testsupport::ReportWindowUser;

// Answers message boxes from a script (the last answer repeats) and keeps them.
class ScriptedBoxes
{
public:
    // Needs at least one answer, since the last one is repeated. The installed answerer points at
    // this object, which must therefore stay in place until its destructor puts the previous
    // answerer back.
    explicit ScriptedBoxes(std::vector<int> answers)
        : m_answers(std::move(answers))
    {
        m_previous = platform::set_message_box_answerer([this](const platform::MessageBoxRequest& request) {
            boxes.push_back(request);
            // The box was just added, so the size is at least 1. With a single answer the third
            // box gives min(3, 1) - 1 = 0, the same answer again.
            const std::size_t at = std::min(boxes.size(), m_answers.size()) - 1;
            return m_answers[at];
        });
    }
    ~ScriptedBoxes() { platform::set_message_box_answerer(m_previous); }

    std::vector<platform::MessageBoxRequest> boxes;

private:
    std::vector<int> m_answers;
    platform::MessageBoxAnswerer m_previous;
};

Vorn::CrashReportSender::Report sample_report()
{
    Vorn::CrashReportSender::Report report;
    report.productName = "Game";
    report.title = "Exception at 0001:00000010";
    report.text = "Exception: Access Violation (code 0xc0000005)\r\nModule: game";
    return report;
}

// The buttons' places: one row at the bottom of the 400 x 300 windows.
constexpr int kLeftButtonX = 100;  // "Send Report" of two, "Continue"
constexpr int kRightButtonX = 300; // "Close Now" of two, "Abort"
constexpr int kButtonY = 280;

// Binds to the caller's temporary without moving it, so the user is attached to the very window
// that runs. Returns the result of the last transfer, RESULT_IDLE when nothing was sent.
int Shown(CrashReportWindow&& window, User& user)
{
    user.Attach(window);
    return window.Run();
}

TEST(CrashReportWindow, WithoutAServerOnlyCloses)
{
    // A single "Close Now" spans the row.
    User user({{"Fatal Error!", [](User& u) { u.Click(kLeftButtonX, kButtonY); }}});
    // The arguments after the address are whether sending is allowed and whether the crashed run
    // had an application; the address is empty here.
    EXPECT_EQ(Shown(CrashReportWindow("", true, true, sample_report(), {}), user), HTTPTransfer::RESULT_IDLE);
    EXPECT_EQ(user.titles, std::vector<std::string>{"Fatal Error!"});

    // Sending switched off: the same, even with a server.
    apptest::LoopbackServer unused({"HTTP/1.1 200 OK\r\n\r\n"});
    User again({{"Fatal Error!", [](User& u) { u.Click(kLeftButtonX, kButtonY); }}});
    EXPECT_EQ(Shown(CrashReportWindow(unused.address(), false, true, sample_report(), {}), again),
              HTTPTransfer::RESULT_IDLE);
    EXPECT_EQ(again.titles, std::vector<std::string>{"Fatal Error!"});
    // Stops the server instead of letting it wait out its deadline for a connection; 0 shows that
    // none was made.
    EXPECT_EQ(unused.stop_and_count(), 0);
}

TEST(CrashReportWindow, SendsWithTheCommentWhenAskedAndClosesWhenNot)
{
    // This server takes a single connection and all three windows share it. The first two must
    // leave it unused, or the post of the last one would find nobody to answer.
    apptest::LoopbackServer server({"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n"});
    {
        User user({{"Fatal Error!", [](User& u) { u.Click(kRightButtonX, kButtonY); }}});
        EXPECT_EQ(Shown(CrashReportWindow(server.address(), true, true, sample_report(), {}), user),
                  HTTPTransfer::RESULT_IDLE);
        EXPECT_EQ(user.titles, std::vector<std::string>{"Fatal Error!"});
    }
    {
        User user({{"Fatal Error!", [](User& u) { u.Click(kLeftButtonX, kButtonY); }},
                   {"Error Details", [](User& u) { u.Click(kRightButtonX, kButtonY); }}});
        EXPECT_EQ(Shown(CrashReportWindow(server.address(), true, true, sample_report(), {}), user),
                  HTTPTransfer::RESULT_IDLE)
            << "aborted in the details";
    }
    User user({{"Fatal Error!", [](User& u) { u.Click(kLeftButtonX, kButtonY); }},
               {"Error Details",
                [](User& u) {
                    // The typed "\r" is the Enter key; in the posted comment it has become "\n".
                    u.Type(u"It broke\rafter the map");
                    u.Click(kLeftButtonX, kButtonY);
                }}});
    EXPECT_EQ(Shown(CrashReportWindow(server.address(), true, true, sample_report(), {}), user),
              HTTPTransfer::RESULT_DONE);
    EXPECT_EQ(user.titles, (std::vector<std::string>{"Fatal Error!", "Error Details", "Submitting Report"}));
    const std::string request = server.request();
    EXPECT_NE(request.find("name=\"usertext\"\r\n\r\nIt broke\nafter the map\r\n"), std::string::npos) << request;
    EXPECT_NE(request.find("name=\"errortitle\"\r\n\r\nException at 0001:00000010\r\n"), std::string::npos);
}

TEST(CrashReportWindow, WithoutTheCrashedRunsApplicationNothingIsSent)
{
    apptest::LoopbackServer unused({"HTTP/1.1 200 OK\r\n\r\n"});
    // If the disabled button reacted, "Error Details" would join the titles. The click must leave
    // the window open, so Close is needed to end the run.
    User user({{"Fatal Error!", [](User& u) {
                    u.Click(kLeftButtonX, kButtonY); // "Send Report" is disabled
                    u.Close();
                }}});
    EXPECT_EQ(Shown(CrashReportWindow(unused.address(), true, false, sample_report(), {}), user),
              HTTPTransfer::RESULT_IDLE);
    EXPECT_EQ(user.titles, std::vector<std::string>{"Fatal Error!"});
    EXPECT_EQ(unused.stop_and_count(), 0);
}

TEST(CrashReportWindow, FailedPostsAskToRetryAndStopAtTheBound)
{
    const std::string refused = "127.0.0.1:" + std::to_string(apptest::closed_loopback_port());
    // The way to the first post, shared by both runs; what follows a failed post is decided by the
    // scripted boxes.
    const std::map<std::string, User::Action> toSubmitting = {
        {"Fatal Error!", [](User& u) { u.Click(kLeftButtonX, kButtonY); }},
        {"Error Details", [](User& u) { u.Click(kLeftButtonX, kButtonY); }}};
    {
        ScriptedBoxes script({platform::IDRETRY});
        User user(toSubmitting);
        EXPECT_EQ(Shown(CrashReportWindow(refused, true, true, sample_report(), {}), user),
                  HTTPTransfer::RESULT_CONNECT_FAIL);
        // The last allowed post fails without a question: were the bound 3, posts 1 and 2 would
        // each ask and the third would end it, giving 2 boxes.
        ASSERT_EQ(script.boxes.size(), static_cast<std::size_t>(Vorn::CrashReportSender::kMaxAttempts - 1))
            << "asked after every failed post but the last";
        EXPECT_EQ(script.boxes[0].caption, "Connection Failed");
        EXPECT_EQ(script.boxes[0].text, "Failed to connect to server.");
        EXPECT_EQ(script.boxes[0].flags, platform::MB_RETRYCANCEL);
    }
    // The first script went out of scope with its block, so this one starts with no boxes.
    // Cancelling after the first failure keeps that failure as the result.
    ScriptedBoxes script({platform::IDCANCEL});
    User user(toSubmitting);
    EXPECT_EQ(Shown(CrashReportWindow(refused, true, true, sample_report(), {}), user),
              HTTPTransfer::RESULT_CONNECT_FAIL);
    EXPECT_EQ(script.boxes.size(), 1u);
}

// Supplies the values that are looked for in the post: the extra field "build" and the product's
// name and version. The demo flag decides whether the report may go on the clipboard.
class TestApp : public Vorn::CrashReportHost
{
public:
    std::string GetDiagnosticText() override { return ""; }
    void AddCrashReportFields(std::map<std::string, std::string>& fields) override { fields["build"] = "7"; }
    std::string GetCrashDemoFileName() override { return ""; }
    std::string GetCrashProductName() override { return "Game"; }
    std::string GetCrashProductVersion() override { return "2.0"; }
    std::string FileProductVersion(const std::string&) override { return ""; }
    bool IsPlayingDemo() override { return playing; }
    bool playing = false;
};

TEST(CrashReporter, ReportWindowProcessSendsTheCrashFileOfTheRunThatStartedIt)
{
    EXPECT_FALSE(Vorn::CrashReporter::RunAsReportWindow());
    // That made this program a report window; it is none: the crashes that
    // other tests provoke must not start it again.
    Vorn::CrashReporter::SetShowWindow(false);

    testsupport::TempDir folder;
    // The current folder belongs to the whole process; it is kept here to be restored once the
    // order has been read, as the report is looked for in the current folder.
    const std::string previous = platform::current_folder();
    ASSERT_TRUE(platform::set_current_folder(folder.path().string()));
    // The crash hands on its title; the report is its file, as the map file annotated it.
    platform::CrashEvent crash;
    crash.exception_code = 0xC0000005;
    // Only the title comes from this event: address 0x1A0 becomes "Exception at 0000:000001A0".
    // The text is taken from crash.txt, which is written afterwards with content of its own.
    crash.address = 0x1A0;
    Vorn::CrashReporter::WriteReport(crash);
    testsupport::write_file(folder.path() / "crash.txt",
                            "Exception: Access Violation\r\nModule: game\r\nLogical Address: game::draw()+0x10\r\n\r\nframes\n");
    apptest::LoopbackServer server({"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n"});
    TestApp app;
    Vorn::CrashReporter::SetApplication(&app);
    // Application and server must be set before the entry is made, since the entry carries what
    // they say at that moment.
    Vorn::CrashReporter::SetReportServer(server.address());
    // What a crash hands to the process it starts as its report window.
    const std::string entry = Vorn::CrashReporter::ReportWindowEntry();
    // The entry has the form NAME=value. Splitting at the first "=" leaves any further ones in the
    // value.
    const std::string name = entry.substr(0, entry.find('='));
    ::setenv(name.c_str(), entry.substr(name.size() + 1).c_str(), 1);
    // Cleared before the order is read, so that what comes back can only stem from the
    // environment, as in a newly started process.
    Vorn::CrashReporter::SetReportServer("");
    Vorn::CrashReporter::SetApplication(nullptr);

    const std::optional<Vorn::CrashReporter::WindowOrder> order = Vorn::CrashReporter::ReadWindowOrder();
    ::unsetenv(name.c_str());
    platform::set_current_folder(previous);
    // Checked only after the variable and the folder are restored, because a failed ASSERT leaves
    // the test at once.
    ASSERT_TRUE(order);
    EXPECT_EQ(order->server, server.address());
    EXPECT_TRUE(order->allowSending);
    EXPECT_TRUE(order->hasApplication);
    EXPECT_TRUE(order->copyToClipboard);
    EXPECT_FALSE(Vorn::CrashReporter::ReadWindowOrder()) << "not a report window any more";

    // The report goes on the clipboard once the first window shows.
    platform::set_clipboard_text("before");
    User user({{"Fatal Error!", [](User& u) { u.Click(kLeftButtonX, kButtonY); }},
               {"Error Details", [](User& u) { u.Click(kLeftButtonX, kButtonY); }}});
    CrashReportWindow window(order->server, order->allowSending, order->hasApplication, order->report, {});
    // Set before the window runs, because the copy is made when the first window shows.
    window.mCopyToClipboard = order->copyToClipboard;
    EXPECT_EQ(Shown(std::move(window), user), HTTPTransfer::RESULT_DONE);
    EXPECT_EQ(platform::clipboard_text(), order->report.text);
    const std::string request = server.request();
    // Field values end at the line break before the next boundary. The file's last line end is not
    // posted: "frames\n" arrives as "frames" followed directly by the boundary.
    for (const char* part : {"name=\"build\"\r\n\r\n7\r\n", "name=\"prod\"\r\n\r\nGame\r\n", "name=\"version\"\r\n\r\n2.0\r\n",
                             "name=\"errortitle\"\r\n\r\nException at 0000:000001A0\r\n",
                             "name=\"errortext\"\r\n\r\nException: Access Violation\r\nModule: game\r\nLogical Address: "
                             "game::draw()+0x10\r\n\r\nframes\r\n--"})
        EXPECT_NE(request.find(part), std::string::npos) << part;
}

} // namespace

namespace {

// A run that plays a demo leaves the clipboard alone: the demo answers it.
TEST(CrashReporter, ARunThatPlaysADemoKeepsTheReportOffTheClipboard)
{
    TestApp app;
    app.playing = true;
    Vorn::CrashReporter::SetApplication(&app);
    const std::string entry = Vorn::CrashReporter::ReportWindowEntry();
    // The application is gone before the order is read, so the clipboard choice must already have
    // been made when the entry was built.
    Vorn::CrashReporter::SetApplication(nullptr);
    const std::string name = entry.substr(0, entry.find('='));
    ::setenv(name.c_str(), entry.substr(name.size() + 1).c_str(), 1);
    const std::optional<Vorn::CrashReporter::WindowOrder> order = Vorn::CrashReporter::ReadWindowOrder();
    ::unsetenv(name.c_str());
    ASSERT_TRUE(order);
    EXPECT_TRUE(order->hasApplication);
    EXPECT_FALSE(order->copyToClipboard);
}

} // namespace

namespace {

// Where the program folder cannot be written the crash names the report's
// place in the order: the window reads it there, not in its own folder.
TEST(CrashReporter, TheWindowReadsTheReportWhereTheOrderNamesIt)
{
    const testsupport::TempDir folder;
    const std::string report = folder.file("crash.txt");
    testsupport::write_file(report, "Exception: Access Violation\r\nframes\n");
    const std::string entry = Vorn::CrashReporter::ReportWindowEntry();
    const std::string name = entry.substr(0, entry.find('='));
    // Adds one field to the order: the name, \x1f, the value, then \x1e to end the field. The
    // current folder is not changed here, so the expected text has to come from the path in that
    // field.
    const std::string order_text = entry.substr(name.size() + 1) + "report\x1f" + report + "\x1e";
    ::setenv(name.c_str(), order_text.c_str(), 1);
    const std::optional<Vorn::CrashReporter::WindowOrder> order = Vorn::CrashReporter::ReadWindowOrder();
    ::unsetenv(name.c_str());
    ASSERT_TRUE(order);
    // The bare "\n" between the lines is read as "\r\n", and the final line end is dropped.
    EXPECT_EQ(order->report.text, "Exception: Access Violation\r\nframes");
}

} // namespace
