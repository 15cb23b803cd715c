// A crash inside the allocator, its heap damaged and its lock held by the
// crashing thread, in a program that crashes as the game does (the crash
// reporter and the log's handler installed, its own report window, a second
// thread): the report is written and the crash ends by itself, without a
// display at once, with one once the player closes the report's window.

#include "framework/app/widgets/TextAreaWidget.h"
#include "framework/app/util/StringUtils.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/resources/SysFont.h"

#include "support/XServerProbe.h"
#include "support/XvfbChild.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <thread>

namespace {

constexpr char kChildVariable[] = "VANTREL_XVFB_CRASH_WINDOW_CHILD";

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

constexpr char kAbortLine[] = "Unknown exception: (code 0x40000015) at address ";
constexpr char kAccessViolationLine[] = "Exception: Access Violation (code 0xc0000005) at address ";

struct Crash
{
    const char* how;
    int signal;         // that ends the program
    const char* first;  // the report's first line begins so
};

// The sanitizers find the damage in the heap before the allocator does, and
// end every crash by the abort signal once the handlers have run.
Crash as_built(Crash crash)
{
    if (kSanitized)
        return {crash.how, SIGABRT, std::string(crash.how) == "access-violation" ? crash.first : kAbortLine};
    return crash;
}

const Crash kCrashes[] = {
    {"double-free", SIGABRT, kAbortLine},
    {"fault-in-malloc", SIGSEGV, kAccessViolationLine},
    {"access-violation", SIGSEGV, kAccessViolationLine},
};

// Runs the crashing program in `folder` with the environment `prefix`
// ("NAME=value ..."); gives the signal that ended it, SIGKILL when it did
// not end by itself within a bound far past the crash's own time-outs.
int crash_in(const testsupport::TempDir& folder, const std::string& how, const std::string& prefix = "")
{
    const std::string command = "cd '" + folder.path().string() + "' && " + prefix + " timeout -s KILL 120 '" +
                                VANTREL_CRASHING_PROGRAM + "' " + how + " > output.txt 2>&1";
    const int status = std::system(command.c_str());
    if (WIFSIGNALED(status))
        return WTERMSIG(status);
    // The shell tells a command's signal by the exit code 128 + its number.
    return WIFEXITED(status) && WEXITSTATUS(status) > 128 ? WEXITSTATUS(status) - 128 : 0;
}

TEST(CrashInTheAllocator, WithoutADisplayTheReportIsWrittenAndTheProgramEnds)
{
    for (const Crash& listed : kCrashes) {
        const Crash crash = as_built(listed);
        SCOPED_TRACE(crash.how);
        const testsupport::TempDir folder;
        EXPECT_EQ(crash_in(folder, crash.how, "SDL_VIDEODRIVER=dummy"), crash.signal)
            << testsupport::read_file(folder.path() / "output.txt");
        const std::string report = testsupport::read_file(folder.path() / "crash.txt");
        EXPECT_EQ(report.rfind(crash.first, 0), 0u) << report;
        EXPECT_NE(report.find("\r\nProduct: Crashing\r\nVersion: 1.0\n"), std::string::npos) << report;
        EXPECT_NE(testsupport::read_file(folder.path() / "crashing_program.log").find("\nCallStack"), std::string::npos);
    }
}

// What the report window shows of the report scrolled to `line` (-1: to
// its end): the box drawn as the window draws it.
Vorn::MemoryImage report_box(const std::string& report, int line)
{
    Vorn::TextAreaWidget box(false, true, true);
    std::wstring text = Vorn::WidenString(report.substr(0, report.size() - 1));
    std::erase(text, L'\r');
    box.mText = text;
    box.mFont = std::make_unique<Vorn::SysFont>("Courier New", 8, false, false, false);
    box.Resize(0, 0, 384, 168);
    box.ScrollTo(line < 0 ? box.LastTopLine() : line);
    Vorn::MemoryImage image;
    image.Create(384, 168);
    Vorn::Graphics g(&image);
    box.Draw(g);
    return image;
}

// Whether the window's report box (at 8, 92) shows what the image does, in
// the text's part of the box (inside its margins, left of its scroll bar).
bool report_box_shows(const testsupport::XServerProbe::Capture& shot, Vorn::MemoryImage& expected)
{
    constexpr int kLeft = 8, kTop = 92, kMargin = Vorn::TextAreaWidget::kMargin;
    if (shot.width < kLeft + 384 || shot.height < kTop + 168)
        return false;
    for (int y = kMargin; y < 168 - kMargin; ++y)
        for (int x = kMargin; x < 384 - kMargin - Vorn::TextAreaWidget::kScrollbarWidth; ++x)
            if (shot.at(kLeft + x, kTop + y) != (expected.GetBits()[y * 384 + x] & 0xFFFFFF))
                return false;
    return true;
}

// The crashed program's report window on a virtual display: Ctrl+End shows
// the report's last lines, with the product and its version; "Close Now"
// lets the crashed program end.
TEST(CrashInTheAllocator, WithADisplayItsWindowShowsTheReportToItsEndAndClosingItEndsTheProgram)
{
    const testsupport::XvfbChildResult child = testsupport::run_under_xvfb(kChildVariable, "CrashInTheAllocator.WindowChild");
    if (!child.xvfb_found)
        GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_TRUE(child.started) << child.output;
    EXPECT_EQ(child.status, 0) << child.output;
}

TEST(CrashInTheAllocator, WindowChild)
{
    const char* marker = std::getenv(kChildVariable);
    if (marker == nullptr)
        GTEST_SKIP() << "runs only under the virtual display";
    testsupport::write_file(marker, "on the display");
    const Crash crash = as_built(kCrashes[1]);
    const testsupport::TempDir folder;
    int signal = -1;
    std::thread program([&] { signal = crash_in(folder, crash.how); });

    // The crash's own time-outs and a sanitized start take seconds of the
    // clock on a busy machine: the waits are by the clock, with room to spare.
    // The window is looked for anew each time: the video system may make it
    // again as it sets it up.
    testsupport::XServerProbe probe;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    const auto shows = [&](Vorn::MemoryImage& expected) {
        while (std::chrono::steady_clock::now() < deadline) {
            if (report_box_shows(probe.capture(probe.shown_window("Fatal Error!")), expected))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    };
    // The crashed program starts its window once the report is written.
    while (probe.shown_window("Fatal Error!") == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const std::string report = testsupport::read_file(folder.path() / "crash.txt");
    EXPECT_EQ(report.rfind(crash.first, 0), 0u) << report;
    Vorn::MemoryImage top = report_box(report, 0);
    Vorn::MemoryImage end = report_box(report, -1);
    if (shows(top)) {
        int x = 0, y = 0;
        probe.origin(probe.shown_window("Fatal Error!"), x, y);
        // Without a window manager the keys go to the window under the pointer.
        probe.move_pointer(x + 200, y + 150);
        probe.press_together({"Control_L", "End"});
        EXPECT_TRUE(shows(end)) << "the report's last lines do not show";
        probe.click(x + 200, y + 280); // "Close Now", the only button
    } else {
        ADD_FAILURE() << "no report window showing the report";
    }
    program.join();
    EXPECT_EQ(signal, crash.signal) << testsupport::read_file(folder.path() / "output.txt");
}

} // namespace
