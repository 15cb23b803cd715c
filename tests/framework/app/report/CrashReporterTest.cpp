#include "framework/app/FileVersionReader.h"
#include "framework/app/report/CrashMapFile.h"
#include "framework/app/report/CrashReportHost.h"
#include "framework/app/report/CrashReportSender.h"
#include "framework/app/report/CrashReporter.h"
#include "framework/app/net/HTTPTransfer.h"
#include "platform/display/DisplayModule.h"
#include "platform/files/Folders.h"
#include "platform/sound/SoundModule.h"
#include "platform/system/CrashSignals.h"
#include "platform/system/FaultInspection.h"
#include "platform/system/SdlVersion.h"
#include "platform/system/VersionModule.h"

#include "LookUpWatch.h"
#include "net/LoopbackServer.h"
#include "support/ReportWindowUser.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <regex>
#include <string>
#include <sys/mman.h>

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

// An illegal instruction in code made at run time.
[[gnu::noinline]] void run_code_without_unwinding_information()
{
    void* page = ::mmap(nullptr, 4096, PROT_READ | PROT_WRITE | PROT_EXEC, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    const unsigned char illegal[] = {0x0F, 0x0B};  // ud2
    std::memcpy(page, illegal, sizeof illegal);
    reinterpret_cast<void (*)()>(page)();
}

} // namespace crash_report_test

namespace {

using Vorn::CrashReporter;
using crashtest::LookUpWatch;

class TestApp : public Vorn::CrashReportHost
{
public:
    std::string GetDiagnosticText() override { return "Product: Test\r\nVersion: 1.2"; }
    void AddCrashReportFields(std::map<std::string, std::string>&) override {}
    std::string GetCrashDemoFileName() override { return ""; }
    std::string GetCrashProductName() override { return "Test"; }
    std::string GetCrashProductVersion() override { return "1.2"; }
    std::string FileProductVersion(const std::string& path) override { return versions.ProductVersion(path); }
    bool IsPlayingDemo() override { return false; }

    Vorn::FileVersionReader versions{platform::load_version_library()};
};

// Runs with a fresh current folder, where "crash.txt" goes.
class CrashReporterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = platform::current_folder();
        ASSERT_TRUE(platform::set_current_folder(m_folder.path().string()));
        LookUpWatch::Reset();
        // The copies' own limit is the player's; a machine busy with other
        // work gets as long as it needs.
        CrashReporter::SetLookUpTimeoutMs(kLookUpTimeoutForTestsMs);
    }
    void TearDown() override
    {
        CrashReporter::SetLookUpTimeoutMs(CrashReporter::kLookUpTimeoutMs);
        LookUpWatch::Reset();
        platform::set_current_folder(m_previous);
        CrashReporter::SetApplication(nullptr);
    }
    static constexpr int kLookUpTimeoutForTestsMs = 120000;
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
    platform::register_display_module();
    platform::register_sound_module();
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
    // The failing frame first, with its symbol's readable name and the
    // displacement, then its callers.
    const std::regex frame("([0-9A-F]{8,}) ([0-9A-F]{8,}) (\\S+)\\+[0-9A-F]+\r\nParams:( [0-9A-F]{8,}){4}\r\n\r\n");
    std::smatch first;
    ASSERT_TRUE(std::regex_search(report, first, frame)) << report;
    EXPECT_EQ(first[3].str(), "platform::provoke_access_violation()");
    const std::size_t callee = report.find(" crash_report_test::fault_in_callee()+");
    ASSERT_NE(callee, std::string::npos) << report;
    const std::size_t caller = report.find(" crash_report_test::call_then_fault(int)+");
    EXPECT_LT(callee, caller) << report;
    EXPECT_NE(report.find(" crash_report_test::call_then_fault(int)+", caller + 1), std::string::npos) << report;
    EXPECT_EQ(report.find("_Z"), std::string::npos) << report;
    // The registers hold the failing instruction of the first line.
    EXPECT_NE(report.find("RIP:" + head[1].str() + " RSP:"), std::string::npos) << report;
    EXPECT_TRUE(std::regex_search(report, std::regex("\r\nRAX:[0-9A-F]{8,} RBX:.* RDI:[0-9A-F]{8,}\r\nR8:.*R15:[0-9A-F]{8,}\r\n"
                                                     "RIP:[0-9A-F]{8,} RSP:[0-9A-F]{8,}  RBP:[0-9A-F]{8,}\r\n"
                                                     "CS:[0-9A-F]{4} GS:[0-9A-F]{4} FS:[0-9A-F]{4}\r\n"
                                                     "Flags:[0-9A-F]{8,}\r\n\r\nSystem: \\S+ ")))
        << report;
    // The display's and the sound's libraries by their versions, then the
    // application's diagnostic text closes the report; the file adds a line end.
    const std::string sdl = platform::sdl_version_text();
    const std::string tail = "DDraw Ver: " + sdl + "\r\nDSound Ver: " + sdl + "\r\n\r\nProduct: Test\r\nVersion: 1.2\n";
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

// Code without unwinding information (made at run time here) stops the
// unwinder before the failing frame: the saved frame pointers walk the
// stack instead, from the failing instruction on.
TEST_F(CrashReporterTest, WhereUnwindingFailsTheFramePointersWalkTheStack)
{
#if defined(__x86_64__)
    EXPECT_EXIT(crash_report_test::run_code_without_unwinding_information(), died, "");
    const std::string report = crash_file();
    std::smatch fault;
    ASSERT_TRUE(std::regex_search(report, fault, std::regex("^Exception: Illegal Instruction \\(code 0xc000001d\\) at address ([0-9A-F]{8,})")))
        << report;
    // Program counter, frame, the address in no module, no module name.
    EXPECT_NE(report.find("\r\n\r\n" + fault[1].str() + "  "), std::string::npos) << report;
    EXPECT_TRUE(std::regex_search(report, std::regex("\r\n\r\n" + fault[1].str() + "  [0-9A-F]{8,}  0000:" + fault[1].str() + " \r\n")))
        << report;
    EXPECT_EQ(report.find("Params:"), std::string::npos) << report;
#else
    GTEST_SKIP() << "the illegal instruction is written for x86-64";
#endif
}

// The addresses of a report are annotated from the first map file of the
// current folder: symbol names, made readable, with the displacement when
// there is one, and the source line. Addresses no symbol covers stay.
TEST_F(CrashReporterTest, MapFileAnnotatesTheReportsAddresses)
{
    const auto function = reinterpret_cast<uintptr_t>(&crash_report_test::fault_in_callee);
    platform::ModuleSection place;
    ASSERT_TRUE(platform::find_module_section(function + 0x10, place));
    char at[64];
    std::snprintf(at, sizeof at, "%04X:%08X", place.section, static_cast<unsigned>(place.offset));
    char before[64];
    std::snprintf(before, sizeof before, "%04X:%08X", place.section, static_cast<unsigned>(place.offset - 0x10));
    char after[64];
    std::snprintf(after, sizeof after, "%04X:%08X", place.section, static_cast<unsigned>(place.offset + 0x100));
    char elsewhere[64];
    std::snprintf(elsewhere, sizeof elsewhere, "%04X:%08X", place.section + 7, 0x20u);

    platform::CrashEvent event;
    event.exception_code = 0xC0000005;
    event.address = function + 0x10;
    CrashReporter::WriteReport(event);
    ASSERT_FALSE(CrashReporter::AnnotateReportFile()) << "no map file yet";
    EXPECT_NE(crash_file().find(std::string("Logical Address: ") + at + "\r\n"), std::string::npos) << crash_file();

    std::string lines = std::string("Line numbers for game.obj(src/report.cpp) segment .text\r\n\r\n");
    char entries[160];
    std::snprintf(entries, sizeof entries, "%6d %s%6d %s", 41, before, 50, after);
    lines += entries + std::string(40, ' ') + "\r\n";
    testsupport::write_file(m_folder.path() / "game.map",
                            std::string(" Address         Publics by Value\r\n\r\n ") + before +
                                "       _ZN17crash_report_test15fault_in_calleeEv 00401000 f   game.obj\r\n " + after +
                                "       _Z4nextv 00401100 f   game.obj\r\n\r\n" + lines);
    ASSERT_TRUE(CrashReporter::AnnotateReportFile());
    const std::string report = crash_file();
    EXPECT_NE(report.find("Logical Address: crash_report_test::fault_in_callee()+0x10\r\n"
                          "    src/report.cpp line 41 +0x10\r\n"),
              std::string::npos)
        << report;
    EXPECT_EQ(report.find(at), std::string::npos) << report;

    // A symbol exactly at the address has no displacement; an address in a
    // section without symbols stays as it is.
    testsupport::write_file(m_folder.path() / "game.map", std::string(" ") + at + "       plain_name 00401000 f\r\n");
    CrashReporter::WriteReport(event);
    ASSERT_TRUE(CrashReporter::AnnotateReportFile());
    EXPECT_NE(crash_file().find("Logical Address: plain_name\r\n"), std::string::npos) << crash_file();
    testsupport::write_file(m_folder.path() / "game.map", std::string(" ") + elsewhere + "       other 00401000 f\r\n");
    CrashReporter::WriteReport(event);
    ASSERT_TRUE(CrashReporter::AnnotateReportFile());
    EXPECT_NE(crash_file().find(std::string("Logical Address: ") + at + "\r\n"), std::string::npos) << crash_file();
}

// The crashed process looks nothing up itself (the loader's locks, the
// unwinder's tables and the heap may be what failed): a copy of it finds
// the modules and symbols.
TEST_F(CrashReporterTest, TheCrashedProcessLeavesTheLookUpsToACopy)
{
    EXPECT_EXIT(
        {
            LookUpWatch::MarkCrashing();
            crash_report_test::call_then_fault(2);
        },
        died, "");
    EXPECT_EQ(LookUpWatch::CallsWhileCrashing(), 0);
    EXPECT_NE(crash_file().find(" crash_report_test::fault_in_callee()+"), std::string::npos) << crash_file();
}

// A copy that never finishes its look-ups (another thread of the crashed
// process held the loader's lock) is given up on: the report has what needs
// none, every address as one in no module.
TEST_F(CrashReporterTest, WhereTheLookUpsNeverEndTheReportHasWhatNeedsNone)
{
    EXPECT_EXIT(
        {
            LookUpWatch::MarkCrashing();
            LookUpWatch::Hold();
            CrashReporter::SetLookUpTimeoutMs(100);
            crash_report_test::call_then_fault(2);
        },
        died, "");
    EXPECT_EQ(LookUpWatch::CallsWhileCrashing(), 0);
    const std::string report = crash_file();
    std::smatch fault;
    ASSERT_TRUE(std::regex_search(report, fault,
                                  std::regex("^Exception: Access Violation \\(code 0xc0000005\\) at address ([0-9A-F]{8,}) "
                                             "in thread [0-9A-F]+\r\nModule: \r\nLogical Address: 0000:\\1\r\n\r\n"
                                             "\\1  [0-9A-F]{8,}  0000:\\1 \r\n")))
        << report;
    EXPECT_NE(report.find("\r\nRIP:" + fault[1].str() + " RSP:"), std::string::npos) << report;
    EXPECT_EQ(report.find("Params:"), std::string::npos) << report;
    EXPECT_EQ(CrashReporter::LastReportTitle(), "Exception at 0000:" + fault[1].str());
}

// A map file annotates the report of a crash once, even where the names of
// the symbol and the source file hold the address they annotate; the
// report window's title keeps the logical address.
TEST_F(CrashReporterTest, ACrashBesideAMapFileIsAnnotatedOnceAndKeepsItsTitle)
{
    platform::ModuleSection function;
    ASSERT_TRUE(platform::find_module_section(reinterpret_cast<uintptr_t>(&platform::provoke_access_violation), function));
    char start[32];
    std::snprintf(start, sizeof start, "%04X:%08X", function.section, static_cast<unsigned>(function.offset));
    char next[32];  // past the function: the table covers no address beyond its last entry
    std::snprintf(next, sizeof next, "%04X:%08X", function.section, static_cast<unsigned>(function.offset + 0x1000));
    char entries[96];
    std::snprintf(entries, sizeof entries, "%6d %s%6d %s", 12, start, 90, next);
    testsupport::write_file(m_folder.path() / "game.map",
                            std::string(" ") + start + "       at_" + start + " 00401000 f   game.obj\r\n " + next +
                                "       _Z4nextv 00402000 f   game.obj\r\n\r\n" + "Line numbers for game.obj(src/" +
                                start + ".cpp) segment .text\r\n\r\n" + entries + std::string(40, ' ') + "\r\n");

    EXPECT_EXIT(CrashReporter::ProvokeAccessViolation(), died, "");
    const std::string report = crash_file();
    std::smatch annotated;
    ASSERT_TRUE(std::regex_search(report, annotated,
                                  std::regex(std::string("\r\nLogical Address: at_") + start + "\\+0x([0-9A-F]+)\r\n" +
                                             "    src/" + start + "\\.cpp line 12 \\+0x\\1\r\n\r\n")))
        << report;
    char title[64];
    std::snprintf(title, sizeof title, "Exception at %04X:%08X", function.section,
                  static_cast<unsigned>(function.offset + std::stoul(annotated[1].str(), nullptr, 16)));
    EXPECT_EQ(CrashReporter::LastReportTitle(), title);
    const std::optional<CrashReporter::WindowOrder> order = testsupport::OrderOfTheLastCrash();
    ASSERT_TRUE(order);
    EXPECT_EQ(order->report.title, title);
    EXPECT_EQ(order->report.text + "\n", report);
}

// A symbol whose length the map gives covers only its own bytes: an address
// past its end (another module's frame at the same section and offset, or
// code of the program that no symbol names) keeps its module and offset.
// A map without lengths names the symbol before an address, as it did.
TEST(CrashMapFile, AnAddressPastItsSymbolsEndKeepsItsModuleAndOffset)
{
    testsupport::TempDir folder;
    testsupport::write_file(folder.path() / "game.map",
                            " Address         Publics by Value\n\n"
                            " 0002:00000000       _init 00000000001CC000 f size 0\n"
                            " 0002:00001E80       _Z4nextv 00000000001CDE80 f size 40\n"
                            " 0003:00000100       legacy 00401000 f   game.obj\n"
                            " 0003:00001000       later 00402000 f   game.obj\n");
    Vorn::CrashMapFile map;
    ASSERT_TRUE(map.Read(folder.file("game.map")));
    const struct
    {
        const char* line;
        const char* annotated;
    } cases[] = {
        {"0002:00000000 game", "_init game"},
        {"0002:0000124A libc.so.6", "0002:0000124A libc.so.6"},
        {"0002:00001E90 game", "next()+0x10 game"},
        {"0002:00001EBF game", "next()+0x3F game"},
        {"0002:00001EC0 game", "0002:00001EC0 game"},
        {"0003:00000500 game", "legacy+0x400 game"},
    };
    for (const auto& c : cases) {
        std::string text = c.line;
        map.Annotate(text);
        EXPECT_EQ(text, c.annotated) << c.line;
    }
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
