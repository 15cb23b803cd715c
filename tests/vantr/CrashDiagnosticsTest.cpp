#include "vantr/LogChannel.h"
#include "vantr/Vector3.h"
#include "vantr/LogFileBuf.h"
#include "vantr/LogStream.h"

#include "platform/files/Folders.h"
#include "platform/system/FrameSymbols.h"
#include "platform/system/SignalHandlers.h"
#include "support/DebuggerBacktrace.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <regex>
#include <sstream>
#include <string>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <vector>

// Parameters keep their stack places whatever the build's optimisation
// (clang's address sanitizer would move them to a frame of its own).
#if defined(__clang__)
#define VANTREL_UNOPTIMISED [[clang::optnone, clang::no_sanitize("address")]]
#else
#define VANTREL_UNOPTIMISED [[gnu::optimize("O0")]]
#endif

// Outside any unnamed namespace so that their symbols are exported and the
// call stack can name them.
namespace crash_test {

[[gnu::noinline]] void fault_here()
{
    // Not null (that is caught earlier by the sanitizer), but never mapped.
    volatile std::uintptr_t address = 64;
    *reinterpret_cast<volatile int*>(address) = 1;
}

VANTREL_UNOPTIMISED [[gnu::noinline]] int recurse_then_fault(int depth)
{
    volatile int level = depth;  // held across the call: a frame of its own on every level
    if (depth == 0) {
        fault_here();
        return 0;
    }
    return recurse_then_fault(depth - 1) + level;
}

VANTREL_UNOPTIMISED [[gnu::noinline]] void fault_with(const char* text, char* none, int* number, int count,
                                                      bool flag, float ratio, const std::string& name,
                                                      vantr::math::Vector3<float> at)
{
    fault_here();
    (void)text, (void)none, (void)number, (void)count, (void)flag, (void)ratio, (void)name, (void)at;
}

} // namespace crash_test

namespace {

std::string process_log_text()
{
    vantr::LogStream& stream = *vantr::LogStream::process();
    stream.flush();
    return testsupport::read_file(stream.buffer().opened_path());
}

constexpr int kWalkTimeoutForTestsMs = 120000;

// Runs `crash` in a child process, which must end by `signal` (by an abort
// where the address sanitizer's handler, installed before, reports the
// fault), and answers what the log gained. The child crashes in `folder`,
// where its dump goes: by default one of its own, never the build's.
template <class Crash>
std::string log_of_crash(Crash crash, int signal = SIGSEGV, const std::filesystem::path& folder = {})
{
#if defined(__SANITIZE_ADDRESS__)
    signal = SIGABRT;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)  // clang's form
    signal = SIGABRT;
#endif
#endif
    // The log is open before the child runs, so parent and child share it.
    vantr::LogChannel::unnamed_info().entry() << "before the crash" << std::endl;
    const std::size_t start = process_log_text().size();
    const testsupport::TempDir own;
    const std::string crash_folder = (folder.empty() ? own.path() : folder).string();
    EXPECT_EXIT(
        {
            if (!platform::set_current_folder(crash_folder))
                std::_Exit(2);
            // The walk's own limit is the player's; a machine busy with
            // other work gets as long as it needs (a test may shorten it).
            platform::SignalHandlers::set_walk_timeout_ms(kWalkTimeoutForTestsMs);
            crash();
        },
        ::testing::KilledBySignal(signal), "");
    return process_log_text().substr(start);
}

// From here on this process can start no other: every way to fork fails,
// as where the system's limit of processes is reached. False where that
// cannot be asked.
bool forbid_new_processes()
{
#if defined(__x86_64__)
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_clone, 4, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_clone3, 3, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_fork, 2, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_vfork, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EAGAIN),
    };
    sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
#else
    return false;
#endif
}

std::size_t count_of(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

std::size_t frame_lines(const std::string& log)
{
    std::size_t count = 0;
    const std::regex frame(R"(\);( \S+:\d+)?\n)");
    for (auto at = std::sregex_iterator(log.begin(), log.end(), frame); at != std::sregex_iterator(); ++at)
        ++count;
    return count;
}

// The call stack comes first, each frame with its function, its parameters
// as far as the debugging information tells them, and its source place;
// the crash then ends the process by its own signal.
TEST(CrashDiagnostics, AccessViolationWritesTheCallStackIntoTheLog)
{
    const std::string log = log_of_crash([] { crash_test::recurse_then_fault(3); });
    ASSERT_EQ(log.rfind("\nCallStack:\n\n", 0), 0u) << log;
    // The failing frame comes first, its callers after it.
    const std::size_t fault = log.find("\ncrash_test::fault_here(); ");
    const std::size_t caller = log.find("\ncrash_test::recurse_then_fault(int depth");
    ASSERT_NE(fault, std::string::npos) << log;
    EXPECT_LT(fault, caller);
    EXPECT_EQ(count_of(log, "\ncrash_test::recurse_then_fault(int depth"), 4u) << log;
    EXPECT_NE(log.find("recurse_then_fault(int depth = 1); "), std::string::npos) << log;
    EXPECT_TRUE(std::regex_search(log, std::regex(R"(\ncrash_test::fault_here\(\); \S*CrashDiagnosticsTest\.cpp:\d+\n)")))
        << log;
    EXPECT_EQ(log.substr(log.size() - 2), "\n\n");
}

// The same crash leaves a dump beside the crash report (in the current
// folder), named after the executable and readable by its owner only, from
// which the system debugger reads the failing thread's stack. A dump there
// before is kept as the previous one.
TEST(CrashDiagnostics, AccessViolationWritesADumpTheDebuggerReads)
{
    namespace fs = std::filesystem;
    const std::string program = platform::program_path();
    const std::string name = program.substr(program.rfind('/') + 1);
    testsupport::TempDir folder;
    testsupport::write_file(folder.path() / (name + ".dmp"), "older");
    log_of_crash([] { crash_test::recurse_then_fault(3); }, SIGSEGV, folder.path());

    const fs::path dump = folder.path() / (name + ".dmp");
    ASSERT_TRUE(fs::exists(dump));
    EXPECT_EQ(testsupport::read_file(folder.path() / (name + ".prev.dmp")), "older");
    EXPECT_EQ(testsupport::read_file(dump).substr(0, 4), "\x7f" "ELF");
    EXPECT_EQ(fs::status(dump).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    const std::string backtrace = testsupport::debugger_backtrace(program, dump.string());
    if (backtrace.empty())
        GTEST_SKIP() << "no debugger on PATH";
    EXPECT_TRUE(std::regex_search(backtrace, std::regex(R"(\n#0 +(0x[0-9a-f]+ in )?crash_test::fault_here \()")))
        << backtrace;
    EXPECT_TRUE(std::regex_search(backtrace, std::regex(R"(\n#1 +0x[0-9a-f]+ in crash_test::recurse_then_fault \(depth=0\))")))
        << backtrace;
}

TEST(CrashDiagnostics, ParametersShowTheirValues)
{
    const std::string log = log_of_crash([] {
        char text[] = "hello";
        int number = 42;
        const std::string name = "Fox";
        crash_test::fault_with(text, nullptr, &number, -7, true, 0.5f, name, {1.0f, 2.5f, -3.0f});
    });
    EXPECT_TRUE(std::regex_search(
        log, std::regex(R"(\ncrash_test::fault_with\(char\* text = "hello", char\* none = <bad ptr>, )"
                        R"(int\* number = 0x[0-9a-f]+\(42\), int count = -7, bool flag = true, float ratio = 0\.5, )"
                        R"(string\* name = 0x[0-9a-f]+\("Fox"\), Vector3F at = \{1, 2\.5, -3\}\); )")))
        << log;
}

TEST(CrashDiagnostics, AtMost512FramesAreWritten)
{
    const std::string log = log_of_crash([] { crash_test::recurse_then_fault(600); });
    EXPECT_EQ(frame_lines(log), 512u) << log.substr(0, 300);
    EXPECT_NE(log.find("fault_here"), std::string::npos);
}

TEST(CrashDiagnostics, AbortIsReportedAndStillEndsTheProcess)
{
    const std::string log = log_of_crash([] { std::abort(); }, SIGABRT);
    EXPECT_EQ(log.rfind("\nCallStack:\n\n", 0), 0u) << log;
    EXPECT_NE(log.find("abort"), std::string::npos) << log;
}

// Where no helper process can be made, the crashed process writes the
// frames it finds by their saved frame pointers as their addresses: it
// looks nothing up itself, which the loader's locks or a damaged heap could
// stop. Named afterwards (here, by this process, whose copy crashed), they
// are the failing function and its callers.
TEST(CrashDiagnostics, WithoutAHelperTheFramesAreWrittenAsTheirAddresses)
{
#if defined(__x86_64__)
    const std::string log = log_of_crash([] {
        if (!forbid_new_processes())
            std::_Exit(4);
        crash_test::recurse_then_fault(3);
    });
    ASSERT_EQ(log.rfind("\nCallStack:\n\n", 0), 0u) << log;
    std::istringstream lines(log.substr(std::string("\nCallStack:\n\n").size()));
    const platform::FrameSymbols symbols;
    std::vector<std::string> names;
    for (std::string line; std::getline(lines, line) && !line.empty();) {
        ASSERT_TRUE(std::regex_match(line, std::regex("0x[0-9A-F]{8,}\\(\\);"))) << line << "\n" << log;
        const auto pc = static_cast<uintptr_t>(std::stoull(line.substr(2), nullptr, 16));
        // A caller's address is where its call returns to: the call lies before it.
        names.push_back(symbols.describe(names.empty() ? pc : pc - 1, 0).name);
    }
    ASSERT_FALSE(names.empty()) << log;
    EXPECT_EQ(names[0], "crash_test::fault_here") << log;
    EXPECT_GE(std::count(names.begin(), names.end(), "crash_test::recurse_then_fault"), 3) << log;
#else
    GTEST_SKIP() << "the processes are forbidden on x86-64";
#endif
}

// A walk that outlasts its time-out is given up with a line that says so.
TEST(CrashDiagnostics, AWalkPastItsTimeOutIsCutOff)
{
    const std::string log = log_of_crash([] {
        platform::SignalHandlers::set_walk_timeout_ms(1);
        crash_test::recurse_then_fault(600);
    });
    EXPECT_NE(log.find("\nCallStack - log timeout error ( 1 ms )\n"), std::string::npos) << log.substr(0, 300);
    EXPECT_LT(frame_lines(log), 512u);
}

} // namespace
