#include "AppTestKit.h"

#include "framework/app/MainWindowIcon.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/DDInterface.h"
#include "platform/display/DisplayMachine.h"
#include "platform/system/Clock.h"
#include "platform/system/DebugOutput.h"
#include "platform/system/FakeClock.h"
#include "platform/window/KeyTable.h"
#include "platform/window/MessageBox.h"
#include "platform/window/MessageQueue.h"
#include "platform/system/SingleInstance.h"
#include "platform/window/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <thread>

using namespace platform;
using apptest::TestApp;

namespace {

// Headless main windows on a 1024 x 768 desktop.
class MainWindowTest : public ::testing::Test
{
protected:
    MainWindowTest()
    {
        display_machine() = {};
        display_machine().desktop_width = 1024;
        display_machine().desktop_height = 768;
        app.mWidth = 320;
        app.mHeight = 240;
        app.mFakePresent = false;
    }
    ~MainWindowTest() override { display_machine() = {}; }

    SurfaceRect Work() const { return desktop_work_area(); }

    TestApp app;
};

} // namespace

TEST_F(MainWindowTest, OpensAtTheDrawingAreasSizeWithTheDisplayReady)
{
    app.CreateMainWindow();
    ASSERT_TRUE(app.mMainWindow);
    EXPECT_EQ(app.mMainWindow->width(), 320);
    EXPECT_EQ(app.mMainWindow->height(), 240);
    EXPECT_FALSE(app.mMainWindow->is_visible()) << "shown by the start, not by the creation";
    EXPECT_TRUE(app.mIsPhysWindowed);
    EXPECT_EQ(app.mMainWindow->user_data(), &app);
    EXPECT_EQ(app.mMainWindow->icon_width(), Vorn::MainWindowIcon::kSize);
    ASSERT_TRUE(app.mDisplay);
    EXPECT_EQ(app.mWidgetManager->mImage, app.mDisplay->GetScreenImage());
    EXPECT_EQ(app.mScreenBounds.mWidth, 320);
    EXPECT_EQ(app.mRefreshRate, static_cast<int>(app.mDisplay->mRefreshRate));

    // Centred across the work area, and at 0.382 of its height.
    const SurfaceRect work = Work();
    int x = 0;
    int y = 0;
    app.mMainWindow->position(x, y);
    EXPECT_EQ(x, work.left + static_cast<int>((work.width() - 320) / 2));
    EXPECT_EQ(y, work.top + static_cast<int>((work.height() - 240) * 0.382));

    // The frame timer ticks every frame time.
    FakeClock clock(5'000'000);
    set_timer(*app.mMainWindow, Vorn::VornAppBase::FRAME_TIMER_ID, 10);
    clock.advance_ms(10);
    WindowMessage message;
    bool ticked = false;
    while (peek_message(message))
        ticked = ticked || (message.message == WM_TIMER && message.window == app.mMainWindow.get());
    EXPECT_TRUE(ticked);
}

TEST_F(MainWindowTest, APreferredPositionKeepsFourPixelsInsideTheWorkArea)
{
    const SurfaceRect work = Work();
    struct Case
    {
        int preferredX;
        int preferredY;
        int x;
        int y;
    };
    const Case cases[] = {
        {work.left + 2, work.top + 5, work.left + 4, work.top + 5},
        {work.left + 5, work.top + 3, work.left + 5, work.top + 4},
        {work.right - 320 - 4, work.top + 10, work.right - 320 - 4, work.top + 10},
        {work.right - 100, work.bottom - 2, work.right - 320 - 4, work.bottom - 240 - 4},
    };
    for (const Case& c : cases) {
        app.mPreferredX = c.preferredX;
        app.mPreferredY = c.preferredY;
        app.CreateMainWindow();
        int x = 0;
        int y = 0;
        app.mMainWindow->position(x, y);
        EXPECT_EQ(x, c.x) << c.preferredX;
        EXPECT_EQ(y, c.y) << c.preferredY;
    }
}

TEST_F(MainWindowTest, AltEnterAndMaximisingSwitchToFullScreen)
{
    app.CreateMainWindow();
    app.Send(WM_SYSKEYDOWN, VK_RETURN, 1);
    app.ProcessInputQueue(false);
    EXPECT_FALSE(app.mIsWindowed);
    EXPECT_FALSE(app.mIsPhysWindowed);
    ASSERT_TRUE(app.mDisplay);
    EXPECT_FALSE(app.mDisplay->mIsWindowed);
    EXPECT_EQ(app.mWidgetManager->mImage, app.mDisplay->GetScreenImage());

    app.Send(WM_SYSKEYDOWN, VK_RETURN, 1);
    app.ProcessInputQueue(false);
    EXPECT_TRUE(app.mIsPhysWindowed) << "and back";

    app.Send(WM_SIZE, SIZE_MAXIMIZED, make_lparam(320, 240));
    app.ProcessInputQueue(false);
    EXPECT_FALSE(app.mIsPhysWindowed);

    // Once windowed mode is unavailable, Alt+Enter does nothing.
    app.mWindowedUnavailable = true;
    app.Send(WM_SYSKEYDOWN, VK_RETURN, 1);
    app.ProcessInputQueue(false);
    EXPECT_FALSE(app.mIsPhysWindowed);
}

// The system's screen saver stays off while the game loads and in full
// screen; a window lets it start once loading is complete, and the program
// running as a screen saver never lets another one start.
TEST_F(MainWindowTest, TheScreenSaverMayStartFromAWindowOnceLoadingIsComplete)
{
    apptest::FakeScreenSaver saver;
    app.CreateMainWindow();
    EXPECT_FALSE(saver.mAllowed) << "still loading";

    app.mLoaderThreadFinished = true;
    app.GatedFrameUpdate();
    ASSERT_TRUE(app.mLoadingComplete);
    EXPECT_TRUE(saver.mAllowed);

    app.Send(WM_SYSKEYDOWN, VK_RETURN, 1);
    app.ProcessInputQueue(false);
    ASSERT_FALSE(app.mIsPhysWindowed);
    EXPECT_FALSE(saver.mAllowed) << "full screen";
    app.Send(WM_SYSKEYDOWN, VK_RETURN, 1);
    app.ProcessInputQueue(false);
    EXPECT_TRUE(saver.mAllowed) << "a window again";

    app.mScreenSaverMode = true;
    app.CreateMainWindow();
    EXPECT_FALSE(saver.mAllowed) << "running as the screen saver";
}

// Running as the screen saver, the monitor's power command is recorded by
// the window procedure: for a second after it the stirred mouse does not end
// the program, later it does. Refused while loading.
TEST_F(MainWindowTest, AMonitorPowerCommandKeepsTheScreenSaverRunningForASecond)
{
    FakeClock clock(1'000'000);
    int closes = 0;
    app.mScreenSaverFilter.mPostClose = [&](Window*) { ++closes; };
    app.mScreenSaverMode = true;
    app.CreateMainWindow();
    EXPECT_EQ(app.Send(WM_SYSCOMMAND, SC_MONITORPOWER, 2), 0) << "refused while loading";
    EXPECT_TRUE(app.mMonitorPowerSeen);
    EXPECT_EQ(app.mLastMonitorPowerTime, time_get_time());
    for (int x = 1; x <= 5; ++x)
        app.Send(WM_MOUSEMOVE, 0, make_lparam(x * 10, 0));
    EXPECT_EQ(closes, 0);
    clock.advance_ms(1001);
    app.Send(WM_MOUSEMOVE, 0, make_lparam(70, 0));
    EXPECT_EQ(closes, 1);
}

// A modal box disables the main window while it is up; a disabled window
// refuses to come back from its icon, an enabled one comes back.
TEST_F(MainWindowTest, AModalBoxDisablesTheWindowAndADisabledWindowStaysAnIcon)
{
    app.CreateMainWindow();
    bool disabledDuringBox = false;
    const MessageBoxAnswerer previous = set_message_box_answerer([&](const MessageBoxRequest&) {
        disabledDuringBox = app.mWindowDisabled && !app.CanRestoreFromIcon();
        return IDOK;
    });
    app.SystemMessageBox(std::wstring(L"Question"), std::wstring(L"Caption"), MB_OK);
    set_message_box_answerer(previous);
    EXPECT_TRUE(disabledDuringBox);
    EXPECT_FALSE(app.mWindowDisabled) << "enabled again after the box";

    // The window minimised and brought back; the sizes the window was told.
    const auto minimiseAndRestore = [&] {
        for (const Uint8 kind : {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}) {
            SDL_Event event{};
            event.type = SDL_WINDOWEVENT;
            event.window.windowID = app.mMainWindow->id();
            event.window.event = kind;
            SDL_PushEvent(&event);
        }
        std::vector<uintptr_t> sizes;
        WindowMessage message;
        while (peek_message(message))
            if (message.message == WM_SIZE)
                sizes.push_back(message.wparam);
        return sizes;
    };
    app.mWindowDisabled = true;
    EXPECT_EQ(minimiseAndRestore(), std::vector<uintptr_t>{SIZE_MINIMIZED}) << "refused";
    app.mWindowDisabled = false;
    EXPECT_EQ(minimiseAndRestore(), (std::vector<uintptr_t>{SIZE_MINIMIZED, SIZE_RESTORED}));
}

TEST_F(MainWindowTest, ALostDisplayIsRebuiltWhenTheApplicationHasFocus)
{
    app.CreateMainWindow();
    app.mHasFocus = true;
    app.mInitialized = true;
    // A present that fails, as a lost primary surface makes it.
    app.mDisplay->mInitialized = false;
    app.PresentFrame(nullptr);
    EXPECT_TRUE(app.mDisplayLost);
    EXPECT_TRUE(app.mDisplay->mInitialized) << "initialised again at once";
    EXPECT_EQ(app.mWidgetManager->mImage, app.mDisplay->GetScreenImage());
    app.PresentFrame(nullptr);
    EXPECT_FALSE(app.mDisplayLost) << "the next good present ends the loss";
}

TEST_F(MainWindowTest, AClosedWindowIsNamedOnTheDebugOutputAndTheSessionsEndShutsDown)
{
    std::string seen;
    const auto previous = set_debug_output_sink([&](std::string_view text) { seen += text; });
    app.CreateMainWindow();
    const uint32_t first = app.mMainWindow->id();
    app.CreateMainWindow();
    set_debug_output_sink(previous);
    EXPECT_NE(seen.find("\nDESTROYED HWND: " + std::to_string(first) + "\r\n"), std::string::npos) << seen;

    EXPECT_FALSE(app.mShutdown);
    app.Send(WM_ENDSESSION, 1);
    EXPECT_TRUE(app.mShutdown);
}

// A failed present marks the display lost; the loop's next draws rebuild
// it: on every draw while focused, at most once a second in an unfocused
// window, never while minimised; the next good present ends the loss.
TEST_F(MainWindowTest, ALostDisplayIsRetriedOnceASecondUnfocusedAndNeverMinimised)
{
    FakeClock clock(1'000'000'000);
    app.CreateMainWindow();
    app.mInitialized = true;
    app.mHasFocus = false;
    app.mNextDrawTime = time_get_time();
    const auto draw = [&] {
        app.mLastPresentStart = time_get_time() - 1000; // an unchanged screen is presented
        app.DrawFrame();
    };

    app.mDisplay->mInitialized = false; // as a lost primary surface makes it
    draw();
    EXPECT_TRUE(app.mDisplayLost);
    EXPECT_TRUE(app.mDisplay->mInitialized) << "rebuilt at once";
    draw();
    EXPECT_FALSE(app.mDisplayLost) << "the next draw presents and ends the loss";

    // Rebuilding fails from here on: the display stays lost.
    display_machine().creation_result = DDERR_GENERIC;
    app.mDisplay->mInitialized = false;
    const uint32_t lost = time_get_time();
    draw();
    EXPECT_TRUE(app.mDisplayLost);
    EXPECT_EQ(app.mLastRecoveryAttempt, lost);
    clock.advance_ms(1000);
    draw();
    EXPECT_EQ(app.mLastRecoveryAttempt, lost) << "unfocused: not again within a second";
    clock.advance_ms(1);
    draw();
    EXPECT_EQ(app.mLastRecoveryAttempt, lost + 1001);

    app.mHasFocus = true;
    clock.advance_ms(1);
    draw();
    EXPECT_EQ(app.mLastRecoveryAttempt, lost + 1002) << "focused: on every draw";

    app.mMinimizedState = true;
    clock.advance_ms(5000);
    draw();
    EXPECT_EQ(app.mLastRecoveryAttempt, lost + 1002) << "minimised: never";

    app.mMinimizedState = false;
    display_machine().creation_result = DD_OK;
    draw();
    EXPECT_TRUE(app.mDisplay->mInitialized);
    draw();
    EXPECT_FALSE(app.mDisplayLost);
}

TEST_F(MainWindowTest, TheCursorThreadMovesTheDisplaysCursorWhenTheLoopIsLate)
{
    app.CreateMainWindow();
    int x = 0;
    int y = 0;
    global_cursor_position(x, y);
    int originX = 0;
    int originY = 0;
    app.mMainWindow->position(originX, originY);
    x -= originX;
    y -= originY;
    ASSERT_FALSE(x == app.mDisplay->mCursorX && y == app.mDisplay->mCursorY) << "the window must move the pointer";

    app.mNextDrawTime = time_get_time() - 1000; // no draw for a second
    app.StartCursorThread();
    EXPECT_TRUE(app.mCursorThreadRunning);
    // The thread goes as fast as the machine lets it: the bound only ends a
    // hang, wide enough for a machine busy with other work.
    for (int i = 0; i < 30000 && app.mDisplay->mNextCursorX != x; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    app.ShutdownApp();
    EXPECT_FALSE(app.mCursorThreadRunning) << "the shutdown waits for it";
    EXPECT_EQ(app.mDisplay->mNextCursorX, x);
    EXPECT_EQ(app.mDisplay->mNextCursorY, y);
    EXPECT_EQ(app.mDisplay->mCursorX, x) << "drawn at once, not left for the next present";
}

// A later start knocks on the running copy; its pump hands the knock to the
// main window's procedure as the notify message, once.
TEST_F(MainWindowTest, TheKnockOfALaterStartReachesTheNotifyHandler)
{
    struct KnockedApp : TestApp
    {
        int mKnocks = 0;
        void HandleNotifyMessage(uintptr_t, intptr_t) override { ++mKnocks; }
    };
    KnockedApp knocked;
    knocked.mWidth = 320;
    knocked.mHeight = 240;
    // Test programs run side by side: a name of this run's own.
    const std::string name = "KnockTest" + std::to_string(std::random_device{}());
    knocked.mInstanceLock = std::make_unique<SingleInstance>(name);
    ASSERT_FALSE(knocked.mInstanceLock->already_running());
    knocked.mNotifyMessage = register_window_message("Notify" + name);
    knocked.CreateMainWindow();

    const SingleInstance later(name);
    ASSERT_TRUE(later.already_running());
    ASSERT_TRUE(later.notify_first());
    for (int step = 0; step < 20; ++step)
        knocked.PumpStep();
    EXPECT_EQ(knocked.mKnocks, 1);
}
