#include "vantr/LogChannel.h"
#include "vantr/LogFileBuf.h"
#include "vantr/LogStream.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <string>

// Outside any unnamed namespace so that their symbols are exported and the
// call stack can name them.
namespace crash_test {

[[gnu::noinline]] void fault_here()
{
    // Not null (that is caught earlier by the sanitizer), but never mapped.
    volatile std::uintptr_t address = 64;
    *reinterpret_cast<volatile int*>(address) = 1;
}

[[gnu::noinline]] int recurse_then_fault(int depth)
{
    volatile int level = depth;  // held across the call: a frame of its own on every level
    if (depth == 0) {
        fault_here();
        return 0;
    }
    return recurse_then_fault(depth - 1) + level;
}

} // namespace crash_test

namespace {

std::string process_log_text()
{
    vantr::LogStream& stream = *vantr::LogStream::process();
    stream.flush();
    return testsupport::read_file(stream.buffer().opened_path());
}

// Runs `crash` in a child process and answers what the log gained.
template <class Crash>
std::string log_of_crash(Crash crash)
{
    // The log is open before the child runs, so parent and child share it.
    vantr::LogChannel::unnamed_info().entry() << "before the crash" << std::endl;
    const std::size_t start = process_log_text().size();
    EXPECT_EXIT(crash(), [](int status) { return status != 0; }, "");
    return process_log_text().substr(start);
}

std::size_t count_of(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST(CrashDiagnostics, AccessViolationWritesTheCallStackIntoTheLog)
{
    const std::string log = log_of_crash([] { crash_test::recurse_then_fault(3); });
    ASSERT_EQ(log.rfind("\nCallStack:\n\n", 0), 0u) << log;
    // The failing frame comes first, its callers after it.
    const std::size_t fault = log.find("fault_here");
    const std::size_t caller = log.find("recurse_then_fault");
    ASSERT_NE(fault, std::string::npos) << log;
    EXPECT_LT(fault, caller);
    EXPECT_EQ(count_of(log, "recurse_then_fault"), 4u) << log;
    EXPECT_EQ(log.find("();\n", fault), log.find('\n', fault) - 3);
    // Frames without an exported symbol (the test's own lambda) show their address.
    EXPECT_TRUE(std::regex_search(log, std::regex("\n0x[0-9A-F]{8,}\\(\\);\n"))) << log;
    EXPECT_EQ(log.substr(log.size() - 3), ";\n\n");
}

TEST(CrashDiagnostics, AtMost512FramesAreWritten)
{
    const std::string log = log_of_crash([] { crash_test::recurse_then_fault(600); });
    EXPECT_EQ(count_of(log, "();\n"), 512u) << log.substr(0, 300);
    EXPECT_NE(log.find("fault_here"), std::string::npos);
}

TEST(CrashDiagnostics, AbortIsReportedAndStillEndsTheProcess)
{
    const std::string log = log_of_crash([] { std::abort(); });
    EXPECT_EQ(log.rfind("\nCallStack:\n\n", 0), 0u) << log;
    EXPECT_NE(log.find("abort"), std::string::npos) << log;
}

} // namespace
