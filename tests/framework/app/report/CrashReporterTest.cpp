#include "framework/app/report/CrashReportHost.h"
#include "framework/app/report/CrashReportSender.h"
#include "framework/app/report/CrashReporter.h"
#include "framework/app/net/HTTPTransfer.h"
#include "platform/system/CrashSignals.h"
#include "platform/files/Folders.h"

#include "net/LoopbackServer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>

// Outside any unnamed namespace so that their symbols are exported and the
// call stack can name them.
namespace crash_report_test {

[[gnu::noinline]] void fault_in_callee()
{
    Vorn::CrashReporter::ProvokeAccessViolation();
}

[[gnu::noinline]] int call_then_fault(int depth)
{
    volatile int level = depth;  // held across the call: a frame of its own
    if (depth < 0)
        return 0;
    if (depth == 0) {
        fault_in_callee();
        return 0;
    }
    return call_then_fault(depth - 1) + level;
}

} // namespace crash_report_test

namespace {

using Vorn::CrashReporter;

class TestApp : public Vorn::CrashReportHost
{
public:
    std::string GetDiagnosticText() override { return "Product: Test\r\nVersion: 1.2"; }
    void AddCrashReportFields(std::map<std::string, std::string>&) override {}
    std::string GetCrashDemoFileName() override { return ""; }
    std::string GetCrashProductName() override { return "Test"; }
    std::string GetCrashProductVersion() override { return "1.2"; }
};

// Runs with a fresh current folder, where "crash.txt" goes.
class CrashReporterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = platform::current_folder();
        ASSERT_TRUE(platform::set_current_folder(m_folder.path().string()));
    }
    void TearDown() override
    {
        platform::set_current_folder(m_previous);
        CrashReporter::SetApplication(nullptr);
    }
    std::string crash_file() const { return testsupport::read_file(m_folder.path() / "crash.txt"); }

    testsupport::TempDir m_folder;
    std::string m_previous;
};

bool died(int status)
{
    return status != 0;
}

TEST_F(CrashReporterTest, AccessViolationInAChildWritesTheReportLayout)
{
    TestApp app;
    CrashReporter::SetApplication(&app);
    EXPECT_EXIT(crash_report_test::call_then_fault(2), died, "");
    const std::string report = crash_file();
    ASSERT_FALSE(report.empty());

    std::smatch head;
    ASSERT_TRUE(std::regex_search(report, head,
                                  std::regex("^Exception: Access Violation \\(code 0xc0000005\\) at address ([0-9A-F]{8,}) "
                                             "in thread [0-9A-F]+\r\nModule: ([^\r]*)\r\n"
                                             "Logical Address: 000[1-9]:[0-9A-F]{8,}\r\n\r\n")))
        << report;
    EXPECT_EQ(head[2].str(), platform::program_path().substr(platform::program_path().rfind('/') + 1));
    // The failing frame first, with its symbol and displacement, then its callers.
    const std::regex frame("([0-9A-F]{8,}) ([0-9A-F]{8,}) (\\S+)\\+[0-9A-F]+\r\nParams:( [0-9A-F]{8,}){4}\r\n\r\n");
    std::smatch first;
    ASSERT_TRUE(std::regex_search(report, first, frame)) << report;
    const std::size_t callee = report.find("fault_in_callee");
    ASSERT_NE(callee, std::string::npos) << report;
    EXPECT_LT(callee, report.find("call_then_fault"));
    EXPECT_NE(report.find("call_then_fault", report.find("call_then_fault") + 1), std::string::npos);
    // The registers hold the failing instruction of the first line.
    EXPECT_NE(report.find("RIP:" + head[1].str() + " RSP:"), std::string::npos) << report;
    EXPECT_TRUE(std::regex_search(report, std::regex("\r\nRAX:[0-9A-F]{8,} RBX:.* RDI:[0-9A-F]{8,}\r\nR8:.*R15:[0-9A-F]{8,}\r\n"
                                                     "RIP:[0-9A-F]{8,} RSP:[0-9A-F]{8,}  RBP:[0-9A-F]{8,}\r\n"
                                                     "CS:[0-9A-F]{4} GS:[0-9A-F]{4} FS:[0-9A-F]{4}\r\n"
                                                     "Flags:[0-9A-F]{8,}\r\n\r\nSystem: \\S+ ")))
        << report;
    // The application's diagnostic text closes the report; the file adds a line end.
    const std::string tail = "\r\nProduct: Test\r\nVersion: 1.2\n";
    EXPECT_EQ(report.substr(report.size() - tail.size()), tail);
}

TEST_F(CrashReporterTest, AbortIsAnUnknownExceptionAndTheDiagnosticNeedsAnApplication)
{
    EXPECT_EXIT(std::abort(), died, "");
    const std::string report = crash_file();
    EXPECT_TRUE(std::regex_search(report, std::regex("^Unknown exception: \\(code 0x40000015\\) at address [0-9A-F]{8,} in thread")))
        << report;
    EXPECT_EQ(report.find("Product: Test"), std::string::npos);
}

TEST_F(CrashReporterTest, ReportOfAnAddressInNoModuleKeepsTheRawAddress)
{
    platform::CrashEvent event;
    event.exception_code = 0x12345;
    event.address = 0x10;
    event.thread_id = 0xAB;
    CrashReporter::WriteReport(event);
    const std::string text = CrashReporter::LastReportText();
    EXPECT_EQ(text.rfind("Unknown exception: (code 0x12345) at address 00000010 in thread AB\r\n"
                         "Module: \r\nLogical Address: 0000:00000010\r\n\r\n",
                         0),
              0u)
        << text;
    EXPECT_EQ(CrashReporter::LastReportTitle(), "Exception at 0000:00000010");
    EXPECT_EQ(crash_file(), text + "\n");
}

TEST(CrashReporter, ExceptionNamesByCode)
{
    EXPECT_STREQ(CrashReporter::ExceptionName(0xC0000005), "Access Violation");
    EXPECT_STREQ(CrashReporter::ExceptionName(0x00000000), "Wait 0");
    EXPECT_STREQ(CrashReporter::ExceptionName(0xC000013A), "Ctrl+C Exit");
    EXPECT_EQ(CrashReporter::ExceptionName(0xC0000001), nullptr);
}

TEST(CrashReporter, NoServerUnlessSet)
{
    EXPECT_EQ(CrashReporter::GetReportServer(), "");
}

const char kBoundary[] = "---------------------------7d3e1f30eec";

std::string part(const std::string& disposition, const std::string& value)
{
    return std::string("--") + kBoundary + "\r\nContent-Disposition: form-data; " + disposition + "\r\n" + value + "\r\n";
}

TEST(CrashReportSender, PostsTheMultipartFormWithTheDemoFile)
{
    testsupport::TempDir folder;
    const std::string demo("DEMO\0\x01\xFF bytes", 13);
    testsupport::write_file(folder.path() / "run.dmo", demo);
    Vorn::CrashReportSender::Report report;
    report.extraFields = {{"zeta", "last"}, {"alpha", "first"}};
    report.productName = "Game";
    report.productVersion = "1.0.3";
    report.userText = "it broke";
    report.title = "Exception at 0001:00000010";
    report.text = "Exception: Access Violation\r\n";
    report.demoFile = folder.file("run.dmo");

    apptest::LoopbackServer server({"HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nOK"});
    Vorn::HTTPTransfer transfer;
    transfer.SendRawRequest(server.address(), Vorn::CrashReportSender::BuildRequest(server.address(), report));
    transfer.WaitUntilDone();
    EXPECT_EQ(transfer.PollResult(), Vorn::HTTPTransfer::RESULT_DONE);

    const std::string body = part("name=\"alpha\"\r\n", "first") + part("name=\"zeta\"\r\n", "last")
                             + part("name=\"prod\"\r\n", "Game") + part("name=\"version\"\r\n", "1.0.3")
                             + part("name=\"usertext\"\r\n", "it broke")
                             + part("name=\"errortitle\"\r\n", "Exception at 0001:00000010")
                             + part("name=\"errortext\"\r\n", "Exception: Access Violation\r\n")
                             + part("name=\"demofile\"; filename=\"lumora.dmo\"\r\nContent-Type: application/octet-stream\r\n", demo)
                             + "--" + kBoundary + "--\r\n";
    const std::string expected = std::string("POST /velvet_error.php HTTP/1.1\r\n")
                                 + "Content-Type: multipart/form-data; boundary=" + kBoundary + "\r\n"
                                 + "User-Agent: Mozilla/4.0 (compatible; lumora)\r\n"
                                 + "Host: " + server.address() + "\r\n"
                                 + "Content-Length: " + std::to_string(body.size()) + "\r\n"
                                 + "Connection: close\r\n\r\n" + body;
    EXPECT_EQ(server.request(), expected);

    // Without a readable demo file the form has no "demofile" part.
    report.demoFile = folder.file("missing.dmo");
    EXPECT_EQ(Vorn::CrashReportSender::BuildRequest("h", report).find("demofile"), std::string::npos);
}

} // namespace
