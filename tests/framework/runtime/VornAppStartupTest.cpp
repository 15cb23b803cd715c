/*
 * Starts a whole application object in a temporary folder, lets it pump its message loop and shuts
 * it down, checking its state and the order of its hooks. StartupTest and StartupApp record debug
 * lines, named steps and notifications for the assertions. Sizes, modes and files are set before
 * InitApp, which reads them; StartApp then runs until a close message arrives. Starts that end the
 * process run in a death test's child, where exit code and error text can be checked from outside.
 */
#include "StartupTestApp.h"

#include "framework/app/util/DataFile.h"
#include "framework/app/widgets/WidgetManager.h"
#include "framework/graphics/DDInterface.h"
#include "framework/resources/PakWriter.h"
#include "framework/sound/DSoundManager.h"
#include "platform/system/LibraryLoader.h"
#include "platform/window/MessageQueue.h"
#include "platform/system/SingleInstance.h"
#include "platform/window/Window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <istream>
#include <iterator>

using runtimetest::StartupApp;
using runtimetest::StartupTest;

namespace {

// Matches by substring, so a caller can look for a label without the number printed after it; an
// empty list gives false.
bool Contains(const std::vector<std::string>& lines, const std::string& text)
{
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

} // namespace

TEST(VornAppStartup, StartsRunsAndShutsDownInOrder)
{
    StartupTest env;
    // A packed file shows that the archive of the program folder is mounted.
    Vorn::PakWriter pak;
    // The archive has to be on disk before InitApp, because mounting it is one of the start-up
    // steps.
    pak.AddFile("data/packed.txt", "from the archive");
    pak.Save(env.mFolder.file("main.pak"));

    StartupApp app(env.mFolder);
    app.mWidth = 320;
    app.mHeight = 240;
    app.InitApp();

    ASSERT_TRUE(app.mInitialized);
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(env.mFolder.path()));
    EXPECT_NE(app.mDisplay, nullptr);
    EXPECT_NE(app.mInvisWindow, nullptr);
    EXPECT_NE(app.mHandCursor, nullptr);
    EXPECT_NE(app.mDraggingCursor, nullptr);
    EXPECT_NE(app.mSoundManager, nullptr);
    EXPECT_NE(app.mMusicInterface, nullptr);
    EXPECT_NE(app.mNotifyMessage, 0u);
    EXPECT_TRUE(app.mIsPhysWindowed) << "320 by 240 fits the desktop";
    EXPECT_EQ(app.mWidgetManager->mWidth, 320);
    EXPECT_DOUBLE_EQ(app.mSoundManager->EffectsVolume(), app.IsMuted() ? 0.0 : 0.85)
        << "a window without the focus mutes itself";
    const std::unique_ptr<std::streambuf> packed = Vorn::OpenDataFile("data/packed.txt");
    ASSERT_NE(packed, nullptr);
    std::istream in(packed.get());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "from the archive");

    // Closing the window ends the loop.
    platform::post_message({app.mMainWindow.get(), platform::WM_CLOSE, 0, 0});
    // StartApp returns only when its loop ends, so the close message must already be queued;
    // posted afterwards it would never be reached.
    app.StartApp();

    EXPECT_TRUE(app.mShutdown);
    EXPECT_FALSE(app.mLoopRunning);
    // The shutdown writes the settings it read back, and so does the end of StartApp.
    const std::vector<std::string> expected = {
        "BeforeInitHook",        "LoadRegistrySettings", "ReadProcessCommandLine", "MountDataArchive",
        "BeforeScreenSetupHook", "CreateMainWindow",     "CreateSoundManager",     "InstallMusicInterface",
        "AfterInitHook",         "RunMainLoop",          "OnShutdownHook",         "SaveRegistrySettings",
        "BeforeExitHook",        "SaveRegistrySettings"};
    EXPECT_EQ(app.mSteps, expected);
    for (const char* line : {"Seconds       = ", "Sleep Count   = ", "Update Count  = ", "Draw Count    = ",
                             "Draw Time     = ", "Screen Blt    = "})
        EXPECT_TRUE(Contains(env.mDebugLines, line)) << line;

    app.ShutdownApp();
    EXPECT_EQ(std::count(app.mSteps.begin(), app.mSteps.end(), "OnShutdownHook"), 1) << "shutdown runs once";
}

TEST(VornAppStartup, AWindowTooLargeForTheDesktopStartsFullScreen)
{
    StartupTest env;
    StartupApp app(env.mFolder);
    const platform::SurfaceRect desktop = platform::desktop_work_area();
    // A window as wide as the whole work area already counts as too large; the height is kept
    // small so that the width alone decides.
    app.mWidth = static_cast<int>(desktop.width());
    app.mHeight = 200;
    app.InitApp();
    EXPECT_FALSE(app.mIsWindowed);
    EXPECT_TRUE(app.mWindowedUnavailable) << "Alt+Enter stays ineffective for the run";
}

TEST(VornAppStartup, ScreenSaverModeDropsTheSingleInstanceRuleAndTheCursor)
{
    StartupTest env;
    StartupApp app(env.mFolder);
    app.mWidth = 320;
    app.mHeight = 240;
    app.mScreenSaverMode = true;
    app.InitApp();
    EXPECT_FALSE(app.mSingleInstance);
    EXPECT_EQ(app.GetSelectedCursor(), 11);
}

TEST(VornAppStartup, TheRunningCopyHearsASecondStart)
{
    StartupTest env;
    StartupApp app(env.mFolder);
    app.mWidth = 320;
    app.mHeight = 240;
    app.InitApp();

    // The lock is found by name: the product name with "Mutex" added, which is also how the
    // application's own lock is named.
    platform::SingleInstance second(app.mProductName + "Mutex");
    ASSERT_TRUE(second.already_running());
    ASSERT_TRUE(second.notify_first());
    // The notice arrives through the message pump. Twenty steps bound the wait, so a lost notice
    // fails the count below instead of hanging.
    for (int step = 0; step < 20 && app.mNotifications == 0; ++step)
        app.PumpStep();
    EXPECT_EQ(app.mNotifications, 1);
}

// ---- Starts that end the process ----

class VornAppStartupDeathTest : public ::testing::Test
{
protected:
    // The threadsafe style starts the test program afresh for the child instead of only forking,
    // and the child runs the test from its beginning.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(VornAppStartupDeathTest, AMissingDisplayOrSoundLibraryEndsTheStartWithAnError)
{
    for (const char* library : {"ddraw.dll", "dsound.dll"}) {
        // The library is hidden inside the child, so the parent's module table stays as it was. If
        // InitApp returned, the exit without the message would fail the expectation.
        EXPECT_EXIT(
            {
                testsupport::TempDir folder;
                platform::set_module_hidden(library, true);
                StartupApp app(folder);
                app.InitApp();
                std::exit(0);
            },
            ::testing::ExitedWithCode(Vorn::VornAppBase::kFatalStartupExitCode), "requires DirectX")
            << library;
    }
}

TEST_F(VornAppStartupDeathTest, ASecondStartTellsTheFirstAndEndsWithoutAWindow)
{
    testsupport::TempDir folder;
    // The death test's child runs this line too and finds the lock taken.
    platform::SingleInstance first("SecondStartMutex");
    // InitApp itself must end the child with 0; 4 and 5 appear only if it returns, and tell
    // whether a window had been made by then.
    EXPECT_EXIT(
        {
            StartupApp app(folder);
            app.mProductName = "SecondStart";
            app.InitApp();
            std::exit(app.mInvisWindow ? 4 : 5);
        },
        ::testing::ExitedWithCode(0), "SecondStart is already running");
    EXPECT_FALSE(first.already_running());
    EXPECT_TRUE(first.take_notification());
}
