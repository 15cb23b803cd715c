/*
 * Drives an application object by hand, without a running main loop, and reads its public fields
 * back after each call. Most tests build one TestApp on the stack; some derive from it to log the
 * hooks the base class calls. Loading and shutdown each take two stages: another thread finishes
 * or asks, and a later step on the test's own thread acts on it.
 */
#include "AppTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using apptest::TestApp;

TEST(VornAppBase, IsReachedThroughTheGlobalWhileItLives)
{
    EXPECT_EQ(Vorn::gVornAppBase, nullptr);
    {
        TestApp app;
        EXPECT_EQ(Vorn::gVornAppBase, &app);
        EXPECT_EQ(Vorn::gAppImages, &app.mAppImages);
        EXPECT_EQ(app.mWidgetManager->mApp, &app);
    }
    // Leaving the inner scope has destroyed the application, so both globals must be null again;
    // otherwise they would point at a dead stack object.
    EXPECT_EQ(Vorn::gVornAppBase, nullptr);
    EXPECT_EQ(Vorn::gAppImages, nullptr);
}

TEST(VornAppBase, MutingKeepsTheUsersVolumesAndCountsAutoMutes)
{
    TestApp app;
    app.Unmute(false); // without a matching mute
    EXPECT_EQ(app.mMuteCount, 0);
    EXPECT_EQ(app.mAutoMuteCount, 0);
    EXPECT_EQ(app.mMusicVolumes, std::vector<double>{0.85}) << "volumes are re-applied anyway";
    EXPECT_EQ(app.mSfxVolumes, std::vector<double>{0.85});

    // The count is now 2, one of them automatic. Unmute(true) below takes it to 1 and 0, so the
    // sound stays off until the ordinary mute is released too.
    app.Mute(true);
    app.Mute(false);
    EXPECT_TRUE(app.IsMuted());
    app.SetMusicVolume(0.5);
    EXPECT_DOUBLE_EQ(app.GetMusicVolume(), 0.5);
    EXPECT_DOUBLE_EQ(app.mMusicVolumes.back(), 0.0) << "muted: the device hears 0";

    app.Unmute(true);
    EXPECT_EQ(app.mMuteCount, 1);
    EXPECT_EQ(app.mAutoMuteCount, 0);
    EXPECT_DOUBLE_EQ(app.mMusicVolumes.back(), 0.0);
    // Releasing the last mute sends the stored 0.5 set during the mute, not the 0.85 from before
    // it.
    app.Unmute(false);
    EXPECT_FALSE(app.IsMuted());
    EXPECT_DOUBLE_EQ(app.mMusicVolumes.back(), 0.5);
    EXPECT_DOUBLE_EQ(app.mSfxVolumes.back(), 0.85);
}

TEST(VornAppBase, HidingTheWindowStoresMusicVolumeZero)
{
    TestApp app;
    app.HideWindow();
    EXPECT_DOUBLE_EQ(app.GetMusicVolume(), 0.0);
    EXPECT_TRUE(app.mIsWindowHidden);
}

TEST(VornAppBase, FrameworkTextsHaveDefaultsAndCanBeReplaced)
{
    TestApp app;
    EXPECT_EQ(app.LookupText("DIALOG_BUTTON_OK", L"x"), L"OK");
    EXPECT_EQ(app.LookupText("NEW_VERSION_BODY", L"x"),
              L"There is an update available for this product.  Would you like to visit the web site to download it?");
    EXPECT_EQ(app.LookupText("NOBODY_REGISTERED_THIS", L"fallback"), L"fallback");
    app.StoreText("DIALOG_BUTTON_OK", L"\x0414\x0430");
    EXPECT_EQ(app.LookupText("DIALOG_BUTTON_OK", L"x"), L"\x0414\x0430");
}

TEST(VornAppBase, LoaderProgress)
{
    TestApp app;
    EXPECT_EQ(app.LoaderProgress(), 0.0) << "never started";
    app.mLoaderThreadStarted = true;
    EXPECT_EQ(app.LoaderProgress(), 0.0) << "nothing to load";
    app.mLoadingTotal = 4;
    app.mLoadingDone = 1;
    EXPECT_DOUBLE_EQ(app.LoaderProgress(), 0.25);
    // 9 of 4 would be 2.25; progress is capped at 1.
    app.mLoadingDone = 9;
    EXPECT_DOUBLE_EQ(app.LoaderProgress(), 1.0);
    // The completion flag wins over the counters, which alone would give 0 of 4.
    app.mLoadingDone = 0;
    app.mLoadingComplete = true;
    EXPECT_DOUBLE_EQ(app.LoaderProgress(), 1.0);
    app.mLoaderThreadStarted = false;
}

TEST(VornAppBase, TheLoadingThreadRunsItsBodyAndTheLoopNoticesTheEnd)
{
    struct LoadingApp : TestApp
    {
        // Atomic because the body runs on the loading thread while the test reads the count.
        std::atomic<int> bodies{0};
        int finishedHooks = 0;
        void LoaderThreadBody() override { ++bodies; }
        void LoaderThreadFinished() override { ++finishedHooks; }
    } app;
    app.StartLoaderThread();
    // A second start is ignored once the first has been made, so the body still runs once.
    app.StartLoaderThread();
    EXPECT_TRUE(app.mThrottleForLoading);
    app.WaitForLoaderThread();
    EXPECT_EQ(app.bodies, 1);
    EXPECT_TRUE(app.mLoaderThreadFinished);
    // The ended thread leaves mLoaderThreadFinished set; this update turns it into
    // mLoadingComplete, lifts the throttle and calls the hook, and the second update must not call
    // it again.
    EXPECT_TRUE(app.GatedFrameUpdate());
    EXPECT_TRUE(app.mLoadingComplete);
    EXPECT_FALSE(app.mThrottleForLoading);
    EXPECT_EQ(app.finishedHooks, 1);
    app.GatedFrameUpdate();
    EXPECT_EQ(app.finishedHooks, 1);
}

TEST(VornAppBase, DialogButtonsBecomeApplicationButtonIds)
{
    struct ButtonApp : TestApp
    {
        std::vector<std::string> log;
        void ButtonPressed(int id) override { log.push_back("pressed " + std::to_string(id)); }
        void ButtonClicked(int id) override { log.push_back("clicked " + std::to_string(id)); }
    } app;
    app.DialogButtonPressed(7, 1000);
    app.DialogButtonClicked(7, 1001);
    // Dialog 7 reported 2007 for the press and 3007 for the click with 1001; this click with 1002
    // reaches no handler.
    app.DialogButtonClicked(7, 1002);
    // The one-argument overrides hide the two-argument overload, so it has to be called through
    // its base class.
    app.ButtonListener::ButtonPressed(5, 2);
    EXPECT_EQ(app.log, (std::vector<std::string>{"pressed 2007", "clicked 3007", "pressed 5"}));
}

TEST(VornAppBase, ShutdownOnAnotherThreadWaitsForTheMainThread)
{
    TestApp app;
    app.mMainThreadId = std::this_thread::get_id();
    std::thread([&] { app.ShutdownApp(); }).join();
    EXPECT_FALSE(app.mShutdown);
    EXPECT_TRUE(app.mShutdownRequested);
    // The request is carried out by the loop on the main thread, when a step finds the loop in
    // this state.
    app.mStepState = Vorn::VornAppBase::STEP_INPUT_DRAINED;
    app.RunFixedStep(true);
    EXPECT_TRUE(app.mShutdown);
}
