/*
 * Follows window messages through the application: WindowProc queues input and window changes,
 * ProcessInputQueue applies them later, and a focused widget logs the clicks, wheel turns and keys
 * that reach it. Feed does both halves in one call. Send only does the first, so a test can look
 * at the queue or step through it message by message. Some effects come before the queue is
 * applied, such as the close hook and the clock restart after a move, and the tests rely on that
 * difference.
 */
#include "AppTestKit.h"

#include "platform/system/FakeClock.h"
#include "platform/window/KeyTable.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace platform;
using apptest::InputWidget;
using apptest::TestApp;

namespace {

// An application with its two windows (hidden, no display) and a focused
// widget over the whole drawing area.
class InputTest : public ::testing::Test
{
protected:
    InputTest()
    {
        app.mWidth = 200;
        app.mHeight = 100;
        app.mMainWindow = std::make_unique<Window>(L"Main", 200, 100, Window::Placement{50, 50, false, false});
        app.mMainWindow->set_user_data(&app);
        app.mInvisWindow = std::make_unique<Window>(L"Invisible", 1, 1, Window::Placement{0, 0, false, false});
        app.mInvisWindow->set_user_data(&app);
        // Equal rectangles mean no scaling, so the widget logs the coordinates that were sent.
        app.mWidgetManager->SetMouseRects(Vorn::IntRect(0, 0, 200, 100), Vorn::IntRect(0, 0, 200, 100));
        app.mWidgetManager->AddChild(&widget);
        app.mWidgetManager->SetFocus(&widget);
        // Drops messages left over from making the windows, so that PumpStep only meets what a
        // test has sent.
        WindowMessage stale;
        while (peek_message(stale)) {
        }
    }
    // The widget is destroyed before app, so the manager must let go of it first.
    ~InputTest() override { app.mWidgetManager->RemoveChild(&widget); }

    // Sends through the window procedure, then applies the whole queue.
    void Feed(std::initializer_list<WindowMessage> messages)
    {
        for (WindowMessage message : messages) {
            // A null window stands for the main window, which keeps the message lists in the tests
            // short.
            if (!message.window)
                message.window = app.mMainWindow.get();
            app.WindowProc(message);
        }
        app.ProcessInputQueue(false);
    }

    // Empties the queue while listing it, without applying anything. Each check in a loop
    // therefore starts from an empty queue, and a WM_CLOSE taken this way doesn't shut the
    // application down.
    std::vector<uint32_t> Queued()
    {
        std::vector<uint32_t> messages;
        WindowMessage message;
        while (app.mInputQueue.Take(message))
            messages.push_back(message.message);
        return messages;
    }

    FakeClock clock{1'000'000'000};
    TestApp app;
    InputWidget widget{200, 100};
};

} // namespace

TEST_F(InputTest, QueuesInputAndWindowStateButAnswersTheRestAtOnce)
{
    const uint32_t queued[] = {WM_MOVE,    WM_SIZE,       WM_CLOSE,      WM_SYSCOLORCHANGE, WM_DISPLAYCHANGE,
                               WM_ACTIVATEAPP, WM_KEYDOWN, WM_KEYUP,      WM_CHAR,           WM_SYSKEYDOWN,
                               WM_SYSKEYUP, WM_TIMER,      WM_MOUSEMOVE,  WM_LBUTTONDOWN,    WM_LBUTTONUP,
                               WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, WM_MBUTTONDOWN,
                               WM_MBUTTONUP, WM_MOUSEWHEEL};
    for (uint32_t message : queued) {
        app.Send(message);
        // The id must come out as it went in. A system key, for instance, is still WM_SYSKEYDOWN
        // in the queue.
        EXPECT_EQ(Queued(), std::vector<uint32_t>{message}) << std::hex << message;
    }
    // The middle button's double click is in this group, although those of the left and right
    // buttons are queued.
    for (uint32_t message : {WM_MBUTTONDBLCLK, WM_PAINT, WM_SYSCHAR, 0x0400u}) {
        app.Send(message);
        EXPECT_TRUE(Queued().empty()) << std::hex << message;
    }
}

// Even a close is dropped while the popup shows: nothing is queued and no hook runs.
TEST_F(InputTest, NothingIsQueuedWhileASystemPopupShows)
{
    app.mInSystemPopup = true;
    app.Send(WM_KEYDOWN, 'A');
    app.Send(WM_LBUTTONDOWN);
    app.Send(WM_CLOSE);
    EXPECT_TRUE(app.mInputQueue.IsEmpty());
    EXPECT_TRUE(app.mHooks.empty());
    app.mInSystemPopup = false;
}

// The code gives button and clicks together: 1 and 2 for the left button, -1 and -2 for the right,
// and 3 for the middle. A release carries the single-click code.
TEST_F(InputTest, MouseButtonsBecomeClickCodesAtTheirPosition)
{
    struct Case
    {
        uint32_t message;
        const char* log;
    };
    const Case cases[] = {
        {WM_LBUTTONDOWN, "down 12,7 1"},   {WM_LBUTTONDBLCLK, "down 12,7 2"}, {WM_LBUTTONUP, "up 12,7 1"},
        {WM_RBUTTONDOWN, "down 12,7 -1"},  {WM_RBUTTONDBLCLK, "down 12,7 -2"}, {WM_RBUTTONUP, "up 12,7 -1"},
        {WM_MBUTTONDOWN, "down 12,7 3"},   {WM_MBUTTONUP, "up 12,7 3"},
    };
    for (const Case& c : cases) {
        widget.mLog.clear();
        Feed({{nullptr, c.message, 0, make_lparam(12, 7)}});
        // Reading back() of an empty log would be undefined, so a click that never arrived ends
        // the test here.
        ASSERT_FALSE(widget.mLog.empty()) << std::hex << c.message;
        EXPECT_EQ(widget.mLog.back(), c.log);
    }
}

TEST_F(InputTest, WheelTurnsAreNotchesAndKeysReachTheFocusedWidget)
{
    // One notch is 120, so -240 gives -2, and 130 gives 1 with the remaining 10 not showing. The
    // character 0x0416 is logged as 1046. The key release adds no line, so it is checked through
    // IsKeyDown instead.
    Feed({{nullptr, WM_MOUSEWHEEL, make_wparam(0, -240), 0},
          {nullptr, WM_MOUSEWHEEL, make_wparam(0, 130), 0},
          {nullptr, WM_KEYDOWN, 'Q', 1},
          {nullptr, WM_CHAR, 0x0416, 1},
          {nullptr, WM_KEYUP, 'Q', 1}});
    EXPECT_EQ(widget.mLog, (std::vector<std::string>{"wheel -2", "wheel 1", "key 81", "char 1046"}));
    EXPECT_FALSE(app.mWidgetManager->IsKeyDown('Q'));
}

TEST_F(InputTest, CtrlAltDTogglesTheDeveloperKeys)
{
    // Alt arrives as a system key and must still count as held when D comes.
    Feed({{nullptr, WM_KEYDOWN, VK_CONTROL, 1}, {nullptr, WM_SYSKEYDOWN, VK_MENU, 1}, {nullptr, WM_KEYDOWN, 'D', 1}});
    EXPECT_TRUE(app.mCtrlDown);
    EXPECT_TRUE(app.mAltDown);
    EXPECT_TRUE(app.mDebugKeysEnabled);
    // Ctrl and Alt are still down from the first Feed, so pressing D again completes the
    // combination a second time.
    Feed({{nullptr, WM_KEYUP, 'D', 1}, {nullptr, WM_KEYDOWN, 'D', 1}});
    EXPECT_FALSE(app.mDebugKeysEnabled) << "pressed again, toggled back";
    Feed({{nullptr, WM_SYSKEYUP, VK_MENU, 1}, {nullptr, WM_KEYDOWN, 'D', 1}});
    EXPECT_FALSE(app.mAltDown);
    EXPECT_FALSE(app.mDebugKeysEnabled) << "Ctrl+D alone does nothing";
}

TEST_F(InputTest, ACloseShutsDownAndIsTheLastThingQueued)
{
    app.Send(WM_KEYDOWN, 'A');
    app.Send(WM_CLOSE);
    app.Send(WM_KEYDOWN, 'B');
    // The hook has run already, although nothing has been taken from the queue yet. Shutdown
    // itself only comes when the close is applied.
    EXPECT_EQ(app.mHooks, std::vector<std::string>{"close"});
    // With true, one message is applied per call. The first call handles the key A and returns
    // true, the second handles the close and returns false, and B never reaches the widget.
    EXPECT_TRUE(app.ProcessInputQueue(true)) << "one message per call";
    EXPECT_FALSE(app.mShutdown);
    EXPECT_FALSE(app.ProcessInputQueue(true));
    EXPECT_TRUE(app.mShutdown);
    EXPECT_EQ(widget.mLog, std::vector<std::string>{"key 65"});
}

TEST_F(InputTest, TheInvisibleWindowsCloseEndsTheProgramToo)
{
    app.Send(WM_CLOSE, 0, 0, app.mInvisWindow.get());
    app.ProcessInputQueue(false);
    EXPECT_TRUE(app.mShutdown);
}

TEST_F(InputTest, DemoPlaybackIgnoresLiveInputExceptAClose)
{
    app.mPlayingDemo = true;
    Feed({{nullptr, WM_LBUTTONDOWN, 0, make_lparam(5, 5)}, {nullptr, WM_KEYDOWN, 'A', 1}});
    EXPECT_TRUE(widget.mLog.empty());
    // The same path that just ignored a click and a key must still let the close through, or a
    // playback could not be ended from its window.
    Feed({{nullptr, WM_CLOSE, 0, 0}});
    EXPECT_TRUE(app.mShutdown);
    app.mPlayingDemo = false;
}

TEST_F(InputTest, LosingFocusOrMinimisingMutesAndReleasesUntilActiveAgain)
{
    widget.mLog.clear();
    // Leaves the left button held, so there is something to release when the focus goes.
    Feed({{nullptr, WM_LBUTTONDOWN, 0, make_lparam(5, 5)}});
    ASSERT_NE(app.mWidgetManager->mDownButtons, 0);

    Feed({{nullptr, WM_ACTIVATEAPP, 0, 0}});
    EXPECT_FALSE(app.mHasFocus);
    EXPECT_FALSE(app.mActive);
    EXPECT_EQ(app.mMuteCount, 1);
    EXPECT_EQ(app.mAutoMuteCount, 1);
    EXPECT_EQ(app.mWidgetManager->mDownButtons, 0) << "held buttons are released";

    // Being minimised counts as a second reason to mute, on top of the lost focus. The application
    // is active again only when both are over, and then the count drops from 2 to 0.
    Feed({{nullptr, WM_SIZE, SIZE_MINIMIZED, 0}});
    EXPECT_TRUE(app.mMinimizedState);
    EXPECT_EQ(app.mMuteCount, 2);
    Feed({{nullptr, WM_ACTIVATEAPP, 1, 0}});
    EXPECT_FALSE(app.mActive) << "still minimised";
    Feed({{nullptr, WM_SIZE, SIZE_RESTORED, 0}});
    EXPECT_TRUE(app.mActive);
    EXPECT_EQ(app.mMuteCount, 0);
    EXPECT_EQ(app.mAutoMuteCount, 0);
    // Each hook runs once, although two messages took the activity away and two were needed to
    // bring it back.
    EXPECT_EQ(app.mHooks, (std::vector<std::string>{"lostfocus", "gotfocus"}));
    EXPECT_DOUBLE_EQ(app.mMusicVolumes.back(), 0.85) << "the user's volume is handed back";
}

TEST_F(InputTest, AClickFromTheVideoSystemArrivesAtTheWidget)
{
    // Enters one level lower than the other tests, as an SDL event that has to be turned into a
    // window message first. The window id ties it to the main window, and clicks = 1 makes it a
    // single click.
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.windowID = app.mMainWindow->id();
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = SDL_PRESSED;
    event.button.clicks = 1;
    event.button.x = 30;
    event.button.y = 40;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    // The same event is reused for the release, so window, button and position carry over.
    event.type = SDL_MOUSEBUTTONUP;
    event.button.state = SDL_RELEASED;
    ASSERT_EQ(SDL_PushEvent(&event), 1);

    // Gives the loop several passes, so the test doesn't depend on both events being handled in a
    // single one.
    for (int i = 0; i < 4; ++i)
        app.PumpStep();
    EXPECT_EQ(widget.mLog, (std::vector<std::string>{"down 30,40 1", "up 30,40 1"}));
}

// The window moved (its title bar dragged, which may have held the loop up):
// the time that passed meanwhile is not caught up.
TEST_F(InputTest, AMovedWindowStartsTheClockAfresh)
{
    app.ResetClock();
    clock.advance_ms(150);
    app.UpdateClock();
    ASSERT_EQ(app.mTimeAccumulator, 150.0);
    // Another 120 ms go by before the move. Neither these nor the 150 ms already gathered may be
    // left, and the clock counts on from the present moment.
    clock.advance_ms(120);
    app.Send(WM_MOVE, 0, make_lparam(60, 70));
    EXPECT_EQ(app.mTimeAccumulator, 0.0);
    EXPECT_EQ(app.mClockReference, time_get_time());
    app.Send(WM_MOVE, 0, make_lparam(60, 70), app.mInvisWindow.get());
    clock.advance_ms(30);
    app.UpdateClock();
    EXPECT_EQ(app.mTimeAccumulator, 30.0) << "only the main window's move counts";
}
