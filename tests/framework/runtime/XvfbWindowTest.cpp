#include "StartupTestApp.h"

#include "framework/graphics/DDInterface.h"
#include "framework/graphics/Graphics.h"
#include "platform/display/SurfacePresenter.h"
#include "platform/system/Clock.h"
#include "platform/window/ScreenSaver.h"
#include "platform/window/Window.h"
#include "support/XServerProbe.h"
#include "support/XvfbChild.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

constexpr char kChildVariable[] = "VANTREL_XVFB_CHILD";
constexpr char kSaverChildVariable[] = "VANTREL_XVFB_SAVER_CHILD";

// Pumps the application's loop until the condition holds; false when two
// minutes went by first. The X server's screen saver keeps time by the
// clock, so the wait is by the clock too, with room for a busy machine.
bool pump_until(Vorn::VornAppBase& app, const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!condition() && std::chrono::steady_clock::now() < deadline)
        app.PumpStep();
    return condition();
}

} // namespace

// Opens the game's window on a virtual X display, reads back the frame it
// shows and asks after the display's screen saver. The check itself runs in
// a child test under xvfb-run, so that
// the virtual display ends with it.
TEST(XvfbWindow, TheWindowOpensAt1024By768AndShowsThePresentedFrame)
{
    const testsupport::XvfbChildResult child = testsupport::run_under_xvfb(kChildVariable, "XvfbWindow.Child");
    if (!child.xvfb_found)
        GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_TRUE(child.started) << child.output;
    EXPECT_EQ(child.status, 0) << child.output;
}

TEST(XvfbWindow, Child)
{
    const char* marker = std::getenv(kChildVariable);
    if (marker == nullptr)
        GTEST_SKIP() << "runs only under the virtual display";
    runtimetest::StartupTest env;
    runtimetest::StartupApp app(env.mFolder);
    app.mWidth = 1024;
    app.mHeight = 768;
    app.InitApp();
    testsupport::write_file(marker, "window made");

    ASSERT_TRUE(app.mIsPhysWindowed);
    EXPECT_EQ(app.mMainWindow->width(), 1024);
    EXPECT_EQ(app.mMainWindow->height(), 768);
    app.mMainWindow->show();

    Vorn::Graphics graphics(app.mDisplay->GetScreenImage());
    graphics.SetColor(Vorn::Color(0, 0, 255));
    graphics.FillRect(0, 0, 1024, 768);
    graphics.SetColor(Vorn::Color(255, 0, 0));
    graphics.FillRect(0, 0, 16, 16);
    app.PresentFrame(nullptr);

    platform::SurfacePresenter::Frame frame;
    ASSERT_TRUE(platform::SurfacePresenter::read_frame(*app.mMainWindow, frame));
    ASSERT_EQ(frame.width, 1024);
    ASSERT_EQ(frame.height, 768);
    const auto at = [&](int x, int y) { return frame.pixels[static_cast<size_t>(y) * frame.width + x] & 0xF0F0F0; };
    EXPECT_EQ(at(4, 4), 0xF00000u) << "the red corner";
    EXPECT_EQ(at(512, 384), 0x0000F0u) << "the blue rest";
    EXPECT_EQ(at(1023, 767), 0x0000F0u);

    // The X server's screen saver answers through its extension.
    platform::ScreenSaver& saver = platform::ScreenSaver::current();
    int timeout = 0;
    bool active = false;
    ASSERT_TRUE(saver.read_settings(timeout, active));
    EXPECT_EQ(timeout, 600) << "the server's default of ten minutes";
    EXPECT_TRUE(active);
    EXPECT_FALSE(saver.running());
    uint32_t lastInput = 0;
    ASSERT_TRUE(saver.last_input_time(lastInput));
    EXPECT_FALSE(platform::time_before(platform::time_get_time(), lastInput));

    // Ctrl+Alt+D on the keyboard turns the developer keys on, with the
    // system's sound for a menu command.
    testsupport::XServerProbe probe;
    int left = 0, top = 0;
    probe.origin(app.mMainWindow->sdl_window(), left, top);
    probe.move_pointer(left + 512, top + 384);
    EXPECT_FALSE(probe.bell_rang());
    const bool debugKeys = app.mDebugKeysEnabled;
    probe.press_together({"Control_L", "Alt_L", "d"});
    // The X server hands the keys on in its own time.
    EXPECT_TRUE(pump_until(app, [&] { return app.mDebugKeysEnabled != debugKeys; }));
    EXPECT_TRUE(probe.bell_rang());
}

// The X server's own screen saver, with a time-out of four seconds: a
// window of a loaded game lets it start, pauses meanwhile, and input brings
// both back; full screen keeps it off.
TEST(XvfbWindow, TheScreenSaverStartsOverAWindowAndInputResumesTheGame)
{
    const testsupport::XvfbChildResult child = testsupport::run_under_xvfb(kSaverChildVariable, "XvfbWindow.SaverChild");
    if (!child.xvfb_found)
        GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_TRUE(child.started) << child.output;
    EXPECT_EQ(child.status, 0) << child.output;
}

TEST(XvfbWindow, SaverChild)
{
    const char* marker = std::getenv(kSaverChildVariable);
    if (marker == nullptr)
        GTEST_SKIP() << "runs only under the virtual display";
    testsupport::XServerProbe probe;
    probe.set_screen_saver_timeout(4);
    runtimetest::StartupTest env;
    runtimetest::StartupApp app(env.mFolder);
    app.mWidth = 1024;
    app.mHeight = 768;
    app.InitApp();
    testsupport::write_file(marker, "window made");
    ASSERT_TRUE(app.mIsPhysWindowed);
    app.mMainWindow->show();
    app.mLoopRunning = true;
    app.StartLoaderThread();
    ASSERT_TRUE(pump_until(app, [&] { return app.mLoadingComplete; }));

    ASSERT_TRUE(pump_until(app, [&] { return probe.screen_saver_on(); })) << "the screen saver never started";
    ASSERT_TRUE(pump_until(app, [&] { return app.mPausedByScreenSaver; }));
    const int updates = app.mUpdateCount;
    for (int step = 0; step < 500; ++step)
        app.PumpStep();
    EXPECT_EQ(app.mUpdateCount, updates) << "no update while paused";
    EXPECT_TRUE(probe.screen_saver_on());

    probe.move_pointer(300, 300);
    EXPECT_FALSE(probe.screen_saver_on()) << "input ends the screen saver";
    ASSERT_TRUE(pump_until(app, [&] { return !app.mPausedByScreenSaver; }));
    EXPECT_TRUE(pump_until(app, [&] { return app.mUpdateCount > updates + 10; })) << "the game goes on";

    app.ChangeScreenMode(false);
    ASSERT_FALSE(app.mIsPhysWindowed);
    ASSERT_TRUE(pump_until(app, [&] { return probe.idle_ms() > 6000; }));
    EXPECT_FALSE(probe.screen_saver_on()) << "full screen keeps the screen saver off";
    EXPECT_FALSE(app.mPausedByScreenSaver);
    app.mLoopRunning = false;
    app.WaitForLoaderThread();
}
