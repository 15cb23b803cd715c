/*
 * Starts this program again and crashes child processes on purpose to check what the platform code
 * reports about them, then checks the text, module and symbol helpers directly. Parent and child
 * share results only through exit codes and files in a temporary folder. The restarted program
 * learns its file from an environment entry, while a crashing child takes it from g_marker_path,
 * set before the child exists. The parent reads the file once the child has ended.
 */
#include "platform/system/CrashSignals.h"
#include "platform/system/FaultInspection.h"
#include "platform/files/Folders.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr char kMarkerVariable[] = "VANTREL_TEST_RUN_AGAIN";
const char* g_marker_path = nullptr;

// The program started again by the test below: leaves a mark where its entry says.
TEST(RunProgramAgain, ChildLeavesAMark)
{
    const char* path = std::getenv(kMarkerVariable);
    if (path == nullptr)
        GTEST_SKIP() << "runs only when started again";
    testsupport::write_file(path, "started again");
}

TEST(RunProgramAgain, StartsThisProgramWithTheEntryAndWaits)
{
    testsupport::TempDir folder;
    const std::string program = platform::program_path();
    // Keeps the new process to the child test. Without the filter it would run this test as well
    // and start itself again without end.
    const std::string filter = "--gtest_filter=RunProgramAgain.ChildLeavesAMark";
    const char* arguments[] = {program.c_str(), filter.c_str(), nullptr};
    const std::string entry = std::string(kMarkerVariable) + "=" + folder.file("mark");
    const int status = platform::run_program_again(arguments, entry.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << status;
    // A skipped test also exits with 0, so it is the mark below that proves the entry reached the
    // child.
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(testsupport::read_file(folder.path() / "mark"), "started again");
    // The entry is for the child alone; this process must not gain the variable.
    EXPECT_EQ(std::getenv(kMarkerVariable), nullptr);
}

// Written by the crash callback in the crashing child.
platform::SignalSafeText g_event_text;

// Runs while a signal is being handled, so it builds its line in a global fixed-size text instead
// of a std::string. Address and context differ from run to run and are reduced to 1 or 0, which
// lets the parent compare the whole line.
void write_event(const platform::CrashEvent& event)
{
    g_event_text.clear();
    g_event_text.text("code=").hex(event.exception_code, 8).text(" address=").hex(event.address != 0 ? 1 : 0);
    g_event_text.text(" context=").hex(event.context != nullptr ? 1 : 0);
    platform::write_whole_file(g_marker_path, g_event_text.data(), g_event_text.size());
}

// Exit code 3 tells the parent that this handler was reached. _exit may be called from a signal
// handler, while exit may not.
void previous_handler(int)
{
    ::_exit(3);
}

// Installs the callback over a handler of its own, then crashes as asked.
template <class Crash>
void crash_with_callback(int signal, Crash crash)
{
    // Must come before the callback is installed, or this would replace the callback's handler
    // instead of being the previous one.
    std::signal(signal, previous_handler);
    platform::install_crash_callback(&write_event);
    crash();
}

TEST(CrashSignals, CallbackSeesTheFaultThenThePreviousHandlerRuns)
{
    testsupport::TempDir folder;
    const std::string marker = folder.file("event");
    // The child writes through this pointer, so it is set before the first EXPECT_EXIT and the
    // string must outlive the loop.
    g_marker_path = marker.c_str();
    const struct
    {
        int signal;
        void (*crash)();
        const char* expected;
    } cases[] = {
        {SIGSEGV, [] { platform::provoke_access_violation(); }, "code=C0000005 address=1 context=1"},
        {SIGABRT, [] { std::abort(); }, "code=40000015 address=1 context=1"},
        {SIGILL, [] { __builtin_trap(); }, "code=C000001D address=1 context=1"},
    };
    for (const auto& c : cases) {
        // The crash happens in a child process, so variables it changes are not seen here; only
        // the file remains for the next check.
        EXPECT_EXIT(crash_with_callback(c.signal, c.crash), ::testing::ExitedWithCode(3), "");
        EXPECT_EQ(testsupport::read_file(marker), c.expected);
    }
}

TEST(SignalSafeText, FormatsWithoutAllocating)
{
    platform::SignalSafeText text;
    // The width is a minimum: 0xAB at width 4 gives 00AB, while 0x123456789A at width 8 keeps all
    // ten digits. Passing false gives lower-case digits.
    text.text("x").hex(0xAB, 4).text(" ").hex(0xC0000005, 1, false).text(" ").hex(0x123456789A, 8);
    // INT64_MIN has no positive counterpart in 64 bits, so plain negation before printing would
    // overflow.
    text.text(" ").decimal(-42).text(" ").decimal(INT64_MIN).text(" ").hex(0);
    EXPECT_EQ(std::string(text.data(), text.size()), "x00AB c0000005 123456789A -42 -9223372036854775808 0");

    // Ten characters too many: the text is cut at its capacity, and later appends add nothing.
    const std::string long_text(platform::SignalSafeText::kCapacity + 10, 'a');
    text.clear();
    text.text(long_text.c_str()).text("more").hex(1);
    EXPECT_EQ(text.size(), platform::SignalSafeText::kCapacity);
}

TEST(FaultInspection, ModuleSectionOfCodeAndOfNothing)
{
    platform::ModuleSection found;
    ASSERT_TRUE(platform::find_module_section(reinterpret_cast<uintptr_t>(&platform::system_version_text), found));
    EXPECT_STREQ(platform::file_name_of(found.path), platform::file_name_of(platform::program_path().c_str()));
    EXPECT_GE(found.section, 1u);
    // The failed search overwrites the earlier result: section 0, an empty path, and the address
    // itself as the offset.
    EXPECT_FALSE(platform::find_module_section(0x10, found));
    EXPECT_EQ(found.section, 0u);
    EXPECT_EQ(found.offset, 0x10u);
    EXPECT_STREQ(found.path, "");
}

} // namespace

namespace {

// A frame's line keeps its symbol's name within its width: a long one loses
// its parameters' types first, then its middle, never its end.
TEST(FaultInspection, LongFrameNamesAreShortenedKeepingTheirEnds)
{
    // This name has 310 characters. Its shown form has 255: 126 from the front, three dots and 126
    // from the back.
    const std::string long_plain = "start_" + std::string(300, 'x') + "_end";
    // The boundary case: a name exactly at the limit is shown whole.
    const std::string just_fitting(platform::kMaxFrameSymbolName, 'y');
    const struct
    {
        std::string symbol;
        std::string shown;
    } cases[] = {
        {"_ZN8platform24provoke_access_violationEv", "platform::provoke_access_violation()"},
        {"main", "main"},
        {just_fitting, just_fitting},
        // ns::f of four strings, 329 characters in full.
        {"_ZN2ns1fENSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEES5_S5_S5_", "ns::f(...)"},
        {long_plain, "start_" + std::string(120, 'x') + "..." + std::string(122, 'x') + "_end"},
    };
    for (const auto& c : cases) {
        const std::string shown = platform::frame_symbol_name(c.symbol.c_str());
        EXPECT_EQ(shown, c.shown) << c.symbol;
        EXPECT_LE(shown.size(), platform::kMaxFrameSymbolName);
    }
}

} // namespace
