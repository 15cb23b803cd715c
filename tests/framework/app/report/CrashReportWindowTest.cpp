#include "framework/app/report/CrashReportHost.h"
#include "framework/app/report/CrashReportWindow.h"
#include "framework/app/report/CrashReporter.h"
#include "framework/app/net/HTTPTransfer.h"
#include "platform/files/Folders.h"
#include "platform/window/MessageBox.h"

#include "net/LoopbackServer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

using Vorn::CrashReportWindow;
using Vorn::HTTPTransfer;

// Answers message boxes from a script (the last answer repeats) and keeps them.
class ScriptedBoxes
{
public:
    explicit ScriptedBoxes(std::vector<int> answers)
        : m_answers(std::move(answers))
    {
        m_previous = platform::set_message_box_answerer([this](const platform::MessageBoxRequest& request) {
            boxes.push_back(request);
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

TEST(CrashReportWindow, WithoutAServerOnlyCloses)
{
    ScriptedBoxes script({platform::IDOK});
    EXPECT_EQ(CrashReportWindow("", true, sample_report()).Run(), HTTPTransfer::RESULT_IDLE);
    ASSERT_EQ(script.boxes.size(), 1u);
    EXPECT_EQ(script.boxes[0].caption, "Fatal Error!");
    EXPECT_EQ(script.boxes[0].flags, platform::MB_OK | platform::MB_ICONERROR);
    EXPECT_EQ(script.boxes[0].text.rfind("An unexpected error has occured!\r\n\r\nException: Access Violation", 0), 0u);
    EXPECT_NE(script.boxes[0].text.find("Module: game"), std::string::npos);

    // Sending switched off: the same, even with a server.
    apptest::LoopbackServer unused({"HTTP/1.1 200 OK\r\n\r\n"});
    EXPECT_EQ(CrashReportWindow(unused.address(), false, sample_report()).Run(), HTTPTransfer::RESULT_IDLE);
    EXPECT_EQ(script.boxes.back().flags, platform::MB_OK | platform::MB_ICONERROR);
    EXPECT_EQ(unused.stop_and_count(), 0);
}

TEST(CrashReportWindow, SendsWhenAskedAndClosesWhenNot)
{
    apptest::LoopbackServer server({"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n"});
    {
        ScriptedBoxes script({platform::IDCANCEL});
        EXPECT_EQ(CrashReportWindow(server.address(), true, sample_report()).Run(), HTTPTransfer::RESULT_IDLE);
        EXPECT_EQ(script.boxes[0].flags, platform::MB_OKCANCEL | platform::MB_ICONERROR);
    }
    ScriptedBoxes script({platform::IDOK});
    EXPECT_EQ(CrashReportWindow(server.address(), true, sample_report()).Run(), HTTPTransfer::RESULT_DONE);
    EXPECT_EQ(script.boxes.size(), 1u);
    EXPECT_NE(server.request().find("name=\"errortitle\"\r\n\r\nException at 0001:00000010\r\n"), std::string::npos);
}

TEST(CrashReportWindow, FailedPostsAskToRetryAndStopAtTheBound)
{
    const std::string refused = "127.0.0.1:" + std::to_string(apptest::closed_loopback_port());
    {
        ScriptedBoxes script({platform::IDOK, platform::IDRETRY});
        EXPECT_EQ(CrashReportWindow(refused, true, sample_report()).Run(), HTTPTransfer::RESULT_CONNECT_FAIL);
        ASSERT_EQ(script.boxes.size(), static_cast<std::size_t>(Vorn::CrashReportSender::kMaxAttempts));
        EXPECT_EQ(script.boxes[1].caption, "Connection Failed");
        EXPECT_EQ(script.boxes[1].text, "Failed to connect to server.");
        EXPECT_EQ(script.boxes[1].flags, platform::MB_RETRYCANCEL);
    }
    ScriptedBoxes script({platform::IDOK, platform::IDCANCEL});
    EXPECT_EQ(CrashReportWindow(refused, true, sample_report()).Run(), HTTPTransfer::RESULT_CONNECT_FAIL);
    EXPECT_EQ(script.boxes.size(), 2u);
}

class TestApp : public Vorn::CrashReportHost
{
public:
    std::string GetDiagnosticText() override { return ""; }
    void AddCrashReportFields(std::map<std::string, std::string>& fields) override { fields["build"] = "7"; }
    std::string GetCrashDemoFileName() override { return ""; }
    std::string GetCrashProductName() override { return "Game"; }
    std::string GetCrashProductVersion() override { return "2.0"; }
};

TEST(CrashReporter, ReportWindowProcessSendsTheCrashFile)
{
    EXPECT_FALSE(Vorn::CrashReporter::RunAsReportWindow());
    // That made this program a report window; it is none: the crashes that
    // other tests provoke must not start it again.
    Vorn::CrashReporter::SetShowWindow(false);

    testsupport::TempDir folder;
    const std::string previous = platform::current_folder();
    ASSERT_TRUE(platform::set_current_folder(folder.path().string()));
    testsupport::write_file(folder.path() / "crash.txt",
                            "Exception: Access Violation\r\nModule: game\r\nLogical Address: 0002:000001A0\r\n\r\nframes\n");
    apptest::LoopbackServer server({"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n"});
    TestApp app;
    Vorn::CrashReporter::SetApplication(&app);
    Vorn::CrashReporter::SetReportServer(server.address());
    // What a crash hands to the process it starts as its report window.
    const std::string entry = Vorn::CrashReporter::ReportWindowEntry();
    const std::string name = entry.substr(0, entry.find('='));
    ::setenv(name.c_str(), entry.substr(name.size() + 1).c_str(), 1);
    Vorn::CrashReporter::SetReportServer("");
    Vorn::CrashReporter::SetApplication(nullptr);

    ScriptedBoxes script({platform::IDOK});
    EXPECT_TRUE(Vorn::CrashReporter::RunAsReportWindow());
    ::unsetenv(name.c_str());
    platform::set_current_folder(previous);

    const std::string request = server.request();
    for (const char* part : {"name=\"build\"\r\n\r\n7\r\n", "name=\"prod\"\r\n\r\nGame\r\n", "name=\"version\"\r\n\r\n2.0\r\n",
                             "name=\"errortitle\"\r\n\r\nException at 0002:000001A0\r\n",
                             "name=\"errortext\"\r\n\r\nException: Access Violation\r\nModule: game\r\nLogical Address: "
                             "0002:000001A0\r\n\r\nframes\r\n--"})
        EXPECT_NE(request.find(part), std::string::npos) << part;
}

} // namespace
