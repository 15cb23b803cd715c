/*
 * Drives an application's main loop one pump step at a time on a clock the tests control, and
 * checks the result through counters of updates, presents and sleeps. The fixture hooks a changing
 * widget into the app and resets the loop's clock; a test then advances time by hand, or lets the
 * loop's own sleeps move it, and pumps until a condition holds. Several table-driven tests build a
 * fresh TestApp for each row so that counts do not carry over, while all of them share the
 * fixture's clock. A stall is simulated by advancing that clock after ResetClock.
 */
#include "AppTestKit.h"

#include "platform/system/FakeClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using apptest::FakeScreenSaver;
using apptest::InputWidget;
using apptest::TestApp;
using Vorn::VornAppBase;

namespace {

// An application on an injected clock with one widget that changes on every
// update, so that every update asks for a draw.
class LoopTest : public ::testing::Test
{
protected:
    LoopTest()
    {
        app.mWidgetManager->AddChild(&widget);
        widget.mDirtyEachUpdate = true;
        app.ResetClock();
    }
    // The widget is declared after app and so dies before it. Taking it out here, while both still
    // exist, keeps the widget manager from holding a pointer to a destroyed widget.
    ~LoopTest() override { app.mWidgetManager->RemoveChild(&widget); }

    uint32_t Now() const { return platform::time_get_time(); }

    // Pumps until `ms` milliseconds of the clock have passed.
    void RunFor(uint32_t ms)
    {
        const uint32_t start = Now();
        // Time moves here through the loop's own sleeps, so this also works while the app is
        // paused, as long as the paused loop keeps sleeping.
        while (platform::elapsed_ms(start, Now()) < ms)
            app.PumpStep();
    }

    // Pumps until the loop sleeps for the first time.
    void RunUntilSleep()
    {
        const int sleeps = app.mSleepCount;
        // The guard bounds the wait, so a loop that never sleeps leads to failed expectations
        // instead of a hung test.
        for (int guard = 0; app.mSleepCount == sleeps && guard < 100000; ++guard)
            app.PumpStep();
    }

    // Declared first, so that it is in place before app is built and outlives it.
    platform::FakeClock clock{1'000'000'000};
    TestApp app;
    InputWidget widget{10, 10};
};

} // namespace

TEST_F(LoopTest, UpdatesAreFixedStepsOfRealTime)
{
    struct Case
    {
        int frameTime;
        double speed;
        int updatesPerSecond;
    };
    // The expected rate is 1000 / frameTime * speed: 10 ms at speed 2.0 gives 200 updates a
    // second, and 10 ms at speed 0.5 gives 50.
    const Case cases[] = {{10, 1.0, 100}, {20, 1.0, 50}, {10, 2.0, 200}, {10, 0.5, 50}};
    for (const Case& c : cases) {
        TestApp fresh;
        fresh.mFrameTime = c.frameTime;
        fresh.mUpdateSpeed = c.speed;
        fresh.ResetClock();
        // The update due at the end of the second included.
        const uint32_t start = Now();
        while (platform::elapsed_ms(start, Now()) <= 1000)
            fresh.PumpStep();
        EXPECT_EQ(fresh.mUpdateCount, c.updatesPerSecond) << c.frameTime << " ms at speed " << c.speed;
        EXPECT_GT(fresh.mSleepCount, 0) << "the rest of each step is slept";
    }
}

TEST_F(LoopTest, AStallCatchesUpAtMostTwoHundredMilliseconds)
{
    struct Case
    {
        uint32_t stallMs;
        int updates;
    };
    // With 10 ms steps, 35 ms yields 3 updates and leaves 5 ms over. From 200 ms on the count
    // stays at 20, because time beyond the limit is dropped and not made up later.
    const Case cases[] = {{35, 3}, {200, 20}, {1000, 20}, {5000, 20}};
    for (const Case& c : cases) {
        TestApp fresh;
        fresh.ResetClock();
        clock.advance_ms(c.stallMs);
        const int sleeps = fresh.mSleepCount;
        // The first sleep marks the point where the loop has caught up, so the updates counted
        // until then are those the stall caused.
        while (fresh.mSleepCount == sleeps)
            fresh.PumpStep();
        EXPECT_EQ(fresh.mUpdateCount, c.updates) << "after a stall of " << c.stallMs << " ms";
    }
}

TEST_F(LoopTest, OnceLoadedFewerThanTenUpdatesRunBetweenDraws)
{
    app.mLoadingComplete = true;
    // Of this second 200 ms are kept, which makes 20 updates due at once; the draws split them as
    // 9 + 9 + 2.
    clock.advance_ms(1000);
    RunUntilSleep();
    EXPECT_EQ(app.mUpdateCount, 20);
    // The count reaching ten stops the updates for a draw: nine run between draws.
    EXPECT_EQ(app.mUpdatesAtPresent, (std::vector<int>{9, 18, 20}));
}

TEST_F(LoopTest, VsyncUpdatesRunFractionalUpdatesPerRefresh)
{
    // 1000 / (10 x 60) = 1.667 updates per refresh: 100 a second.
    struct Case
    {
        bool windowed;
        uint32_t presentMs; // how long a present waits for the refresh
    };
    for (const Case& c : {Case{true, 0}, Case{false, 16}}) {
        TestApp fresh;
        InputWidget changing(10, 10);
        changing.mDirtyEachUpdate = true;
        fresh.mWidgetManager->AddChild(&changing);
        fresh.mVSyncUpdates = true;
        fresh.mRefreshRate = 60;
        fresh.mIsPhysWindowed = c.windowed;
        fresh.mPresentMs = c.presentMs;
        fresh.ResetClock();
        // A step of 16.67 ms leaves sub-millisecond waits that the loop
        // spins through: each pump step costs 50 us here.
        const uint32_t start = Now();
        // Three seconds at 60 refreshes a second are 180 steps, and 180 * 5 / 3 makes 300 updates.
        while (platform::elapsed_ms(start, Now()) < 3000) {
            fresh.PumpStep();
            clock.advance_us(50);
        }
        ASSERT_FALSE(fresh.mFractions.empty());
        EXPECT_FLOAT_EQ(fresh.mFractions.front(), 1000.0f / 600.0f);
        // Held as a double so that steps * 5 / 3 below keeps its fraction. The tolerance of one
        // update covers the part of an update still owed when the run stops.
        const double steps = static_cast<double>(fresh.mFractions.size());
        EXPECT_NEAR(fresh.mUpdateCount, steps * 5 / 3, 1.0) << "one update and two thirds per refresh step";
        if (c.windowed)
            EXPECT_NEAR(steps, 180.0, 1.0) << "windowed, the clock times steps of 16.67 ms";
        else
            EXPECT_NEAR(fresh.mPresents, steps, 1.0) << "full screen, each present ends a step";
        // The widget gets one fractional update per refresh step, however many whole updates that
        // step runs.
        EXPECT_EQ(changing.mFractionUpdates, static_cast<int>(fresh.mFractions.size()));
        fresh.mWidgetManager->RemoveChild(&changing);
    }
}

TEST_F(LoopTest, VsyncTimingIsDroppedAfterThreeFastCyclesInARow)
{
    // Each cycle is a hundred refresh steps; a present of 5 ms means the
    // display does not wait for the refresh (500 ms a cycle, under 800).
    struct Case
    {
        std::vector<uint32_t> presentMs; // per cycle; the first only sets the mark
        bool unreliable;
    };
    // At 16 ms a cycle takes about 1600 ms, well over the limit. Since the first cycle is not
    // judged, four fast ones are needed to count three, and three count as two. In the last two
    // rows the slow cycle sets the count back to zero, so the two fast cycles before it do not add
    // to those after it.
    const Case cases[] = {
        {{16, 16, 16, 16, 16}, false},
        {{5, 5, 5, 5}, true},
        {{5, 5, 5}, false},
        {{5, 5, 5, 16, 5, 5}, false},
        {{5, 5, 5, 16, 5, 5, 5}, true},
    };
    for (const Case& c : cases) {
        TestApp fresh;
        InputWidget changing(10, 10);
        changing.mDirtyEachUpdate = true;
        fresh.mWidgetManager->AddChild(&changing);
        fresh.mVSyncUpdates = true;
        fresh.mRefreshRate = 60;
        fresh.mIsPhysWindowed = false;
        fresh.ResetClock();
        for (uint32_t presentMs : c.presentMs) {
            fresh.mPresentMs = presentMs;
            const uint32_t mark = fresh.mVSyncMarkTime;
            // The mark time moves when a cycle ends, so a change in it tells that the hundred
            // steps with this present time are over.
            while (fresh.mVSyncMarkTime == mark)
                fresh.PumpStep();
        }
        EXPECT_EQ(fresh.mVSyncBroken, c.unreliable) << c.presentMs.size() << " cycles";
        fresh.mWidgetManager->RemoveChild(&changing);
    }
}

TEST_F(LoopTest, SleepsTheRestOfTheStepOnlyWhenAllowed)
{
    app.mUpdatedSinceDraw = false;
    clock.advance_ms(3);
    // Puts the loop past its input phase, with 3 ms of the 10 ms step gone and no update waiting
    // to be drawn.
    app.mStepState = VornAppBase::STEP_INPUT_DRAINED;
    const uint32_t before = Now();
    // Without leave to sleep the call returns false and leaves the clock alone, so the same 7 ms
    // are still there for the second call.
    EXPECT_FALSE(app.RunFixedStep(false));
    EXPECT_EQ(Now(), before);
    EXPECT_EQ(app.mSleepCount, 0);

    EXPECT_TRUE(app.RunFixedStep(true));
    EXPECT_EQ(Now(), before + 7) << "the 7 ms left of the 10 ms step";
    EXPECT_EQ(app.mSleepCount, 1);
    EXPECT_EQ(app.mUpdateCount, 0);
}

TEST_F(LoopTest, DrawsOnlyWhatChangedAndAnUnchangedScreenOnceASecond)
{
    struct Case
    {
        bool dirty;
        uint32_t sinceLastPresent;
        int32_t nextDrawIn; // ms from now
        bool presented;
    };
    // A present needs a changed widget or 1000 ms since the last present, and in either case the
    // next draw time must have come. The last row has a changed widget but is 5 ms early.
    const Case cases[] = {
        {false, 10, 0, false},
        {true, 10, 0, true},
        {false, 999, 0, false},
        {false, 1000, 0, true},
        {true, 10, 5, false}, // spaced out while loading
    };
    app.DrawFrame(); // the new widget's first draw
    for (const Case& c : cases) {
        if (c.dirty)
            widget.MarkDirty();
        // Both times are set anew for each row, so that a present made in one row does not decide
        // the next.
        app.mLastPresentStart = Now() - c.sinceLastPresent;
        app.mNextDrawTime = Now() + static_cast<uint32_t>(c.nextDrawIn);
        app.mUpdatedSinceDraw = true;
        const int presents = app.mPresents;
        EXPECT_EQ(app.DrawFrame(), c.presented) << c.dirty << " " << c.sinceLastPresent;
        EXPECT_EQ(app.mPresents - presents, c.presented ? 1 : 0);
        EXPECT_EQ(app.mLastDrawSkipped, !c.presented);
        EXPECT_FALSE(app.mUpdatedSinceDraw);
        EXPECT_FALSE(widget.mDirty) << "the draw pass ran either way";
    }
}

TEST_F(LoopTest, WhileLoadingDrawsAreSpacedAtLeastFiftyMillisecondsApart)
{
    app.mLoaderThreadStarted = true; // running, not finished
    app.mNextDrawTime = Now();
    widget.MarkDirty();
    app.mPresentMs = 4;
    ASSERT_TRUE(app.DrawFrame());
    // The draw began 4 ms before the present time now read. Counting it as 15 ms and adding a gap
    // of 35 ms puts the next draw 50 ms after that beginning.
    EXPECT_EQ(app.mNextDrawTime, Now() - 4 + 15 + 35) << "a draw shorter than 15 ms counts as 15";
    // No thread stands behind the flag, so it is taken back before the app is destroyed.
    app.mLoaderThreadStarted = false;
}

TEST_F(LoopTest, DeferredObjectsDieAfterTheStepThatQueuedThem)
{
    // Writes to the log when it is destroyed, which shows where the deletion falls among the other
    // entries.
    struct Tracked
    {
        explicit Tracked(std::vector<std::string>& log) : log(log) {}
        ~Tracked() { log.push_back("delete"); }
        std::vector<std::string>& log;
    };
    std::vector<std::string> log;
    int nested = 0;
    app.mOnUpdate = [&] {
        // The nested pumps may come back into this callback; acting on the first update alone
        // prevents a second object and endless nesting.
        if (app.mUpdateCount != 1)
            return;
        // The app is handed the sole reference, so the object dies at the moment the app lets go
        // of it.
        app.DeferDelete(std::make_shared<Tracked>(log));
        log.push_back("update end");
        // A modal wait pumps inside the update: the outer object survives it.
        ++nested;
        app.PumpStep();
        app.PumpStep();
        log.push_back("nested pump done");
    };
    clock.advance_ms(10);
    // The loop ends with the pump step that ran the first update, so the deletion must have
    // happened before that step returned.
    while (app.mUpdateCount == 0)
        app.PumpStep();
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"update end", "nested pump done", "delete"}));
}

TEST_F(LoopTest, PausedPlaybackHandlesMessagesButDoesNotUpdate)
{
    app.mDemoPaused = true;
    app.mInputQueue.Append({nullptr, platform::WM_KEYDOWN, 'A', 0});
    app.mInputQueue.Append({nullptr, platform::WM_KEYUP, 'A', 0});
    // Ten updates would be due after this time, so a count of zero comes from the pause and not
    // from a lack of elapsed time.
    clock.advance_ms(100);
    for (int i = 0; i < 6; ++i)
        app.PumpStep();
    EXPECT_EQ(app.mUpdateCount, 0);
    EXPECT_TRUE(app.mInputQueue.IsEmpty());
}

TEST_F(LoopTest, SingleStepModeStepsOnceThenHolds)
{
    app.mStepState = VornAppBase::STEP_INPUT_DRAINED;
    // Mode 1 asks for a single step; once it has run and been drawn, the loop itself moves to mode
    // 2, which holds.
    app.mSingleStepMode = 1;
    app.PumpStep();
    EXPECT_EQ(app.mUpdateCount, 1);
    EXPECT_EQ(app.mSingleStepMode, 2);
    EXPECT_EQ(app.mPresents, 1);

    const uint32_t before = Now();
    for (int i = 0; i < 4; ++i)
        app.PumpStep();
    EXPECT_EQ(app.mUpdateCount, 1);
    EXPECT_EQ(Now() - before, 20u) << "two holding steps of one frame time, two pumping steps";
}

TEST_F(LoopTest, RunUntilUpdateReturnsAfterOneUpdateAndTheLoopEndsAtShutdown)
{
    // Two updates are due after 25 ms, which shows that the call returns after the first and does
    // not catch up.
    clock.advance_ms(25);
    EXPECT_TRUE(app.RunUntilUpdate());
    EXPECT_EQ(app.mUpdateCount, 1);

    app.mOnUpdate = [&] {
        if (app.mUpdateCount == 5)
            app.ShutdownApp();
    };
    app.RunMainLoop();
    EXPECT_EQ(app.mUpdateCount, 5);
    EXPECT_FALSE(app.PumpStep()) << "the pump is left after a shutdown";
}

// Idle past the screen saver's time-out less two seconds, a window stops
// updating and drawing until input comes back and the screen saver is gone.
TEST_F(LoopTest, AWindowPausesWhileTheSystemScreenSaverIsDue)
{
    FakeScreenSaver saver;
    saver.mLastInput = Now();
    // The pause is due after eight seconds without input: 7.5 s is short of it, and the further 2
    // s bring the idle time to 9.5 s.
    RunFor(7500);
    EXPECT_FALSE(app.mPausedByScreenSaver);

    RunFor(2000);
    ASSERT_TRUE(app.mPausedByScreenSaver) << "idle for more than eight seconds";
    const int updates = app.mUpdateCount;
    const int presents = app.mPresents;
    const int sleeps = app.mSleepCount;
    saver.mRunning = true;
    // Input is fresh again here, so what keeps the app paused is the running screen saver alone.
    saver.mLastInput = Now();
    RunFor(3000);
    EXPECT_TRUE(app.mPausedByScreenSaver) << "the screen saver runs";
    EXPECT_EQ(app.mUpdateCount, updates);
    EXPECT_EQ(app.mPresents, presents);
    EXPECT_GT(app.mSleepCount, sleeps) << "the paused loop sleeps";

    saver.mRunning = false;
    saver.mLastInput = Now();
    // Leaves the loop a little over a second to notice that the pause is over; updates and draws
    // are checked after a further 100 ms.
    RunFor(1100);
    EXPECT_FALSE(app.mPausedByScreenSaver);
    RunFor(100);
    EXPECT_GT(app.mUpdateCount, updates);
    EXPECT_GT(app.mPresents, presents);
}

TEST_F(LoopTest, FullScreenOrASwitchedOffScreenSaverNeverPauses)
{
    FakeScreenSaver saver;
    saver.mLastInput = Now();
    app.mIsPhysWindowed = false;
    RunFor(12000);
    EXPECT_FALSE(app.mPausedByScreenSaver);

    app.mIsPhysWindowed = true;
    saver.mActive = false;
    // The last input was not renewed, so the idle time is now about 24 s, far past the eight
    // seconds that would pause a window.
    RunFor(12000);
    EXPECT_FALSE(app.mPausedByScreenSaver);
}
