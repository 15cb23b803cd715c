// What InitApp takes from the command line and tells the crash reporter, and
// the questions the application object asks when it goes.

#include "StartupTestApp.h"

#include "framework/app/report/CrashReporter.h"
#include "framework/graphics/DDInterface.h"
#include "platform/system/CrashSignals.h"
#include "platform/window/MessageBox.h"
#include "platform/system/Registry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

using runtimetest::StartupApp;
using runtimetest::StartupTest;

TEST(VornAppStart, TheCommandLineIsReadBeforeTheDemoStartsAndTheCrashReporterHearsOfTheRun)
{
    StartupTest env;
    StartupApp recorder(env.mFolder);
    const std::string demo = env.mFolder.file("start.dmo");
    recorder.mCommandLine = "game -record -demofile=" + demo;
    recorder.mWidth = 320;
    recorder.mHeight = 240;
    // The product name contains the running test's name, so an entry left by another test in this
    // program does not match it.
    EXPECT_EQ(Vorn::CrashReporter::ReportWindowEntry().find(recorder.mProductName), std::string::npos);
    recorder.InitApp();
    EXPECT_TRUE(recorder.mRecordingDemo);
    EXPECT_EQ(recorder.mDemoFileName, demo);
    const std::string entry = Vorn::CrashReporter::ReportWindowEntry();
    EXPECT_NE(entry.find(recorder.mProductName), std::string::npos) << "refreshed after InitApp";

    // The argument says whether the mode is windowed, so false means full screen. The report
    // written next has to show the mode after this switch, not the one InitApp started with.
    recorder.ChangeScreenMode(false);
    Vorn::CrashReporter::WriteReport({});
    EXPECT_NE(Vorn::CrashReporter::LastReportText().find("Fullscreen: Yes"), std::string::npos)
        << Vorn::CrashReporter::LastReportText();
}

// The question comes from the application's destructor, so the inner block ends the application
// before the answers are checked. A second block then reads the setting back.
TEST(VornAppEnd, A3DSwitchDuringTheRunIsConfirmedAndKept)
{
    StartupTest env;
    testsupport::TempDir config;
    // The registry is one object for the whole process. Its folder is remembered and pointed at a
    // temporary one, so the test's values stay apart from other settings.
    const std::filesystem::path savedConfig = platform::Registry::instance().config_folder();
    platform::Registry::instance().set_config_folder(config.path());
    std::vector<platform::MessageBoxRequest> asked;
    // Replaces the default answerer that env installed, to keep each request and answer Yes. The
    // destructor of env clears it.
    platform::set_message_box_answerer([&](const platform::MessageBoxRequest& request) {
        asked.push_back(request);
        return platform::IDYES;
    });
    {
        StartupApp app(env.mFolder);
        app.mRegKey = "Vantrel Tests\\Confirm3D";
        app.mCaptionPrefix = "Game";
        app.mWidth = 320;
        app.mHeight = 240;
        app.InitApp();
        ASSERT_NE(app.mDisplay, nullptr);
        // The two fields are set by hand to look like a switch to 3D during the session; no real
        // switch takes place.
        app.m3DChanged = true;
        app.mDisplay->mIs3D = true;
    }
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].caption, "Game Hardware Acceleration Confirmation");
    // A search backwards from position 0 can match only at the start, so the result 0 means the
    // text begins with this sentence.
    EXPECT_EQ(asked[0].text.rfind("Hardware Acceleration was switched on during this session.", 0), 0u);
    EXPECT_EQ(asked[0].flags, platform::MB_YESNO | platform::MB_ICONQUESTION);
    {
        // A separate object with the same key reads the value, which proves it was stored and not
        // just held in the application's memory.
        Vorn::VornAppBase reader;
        reader.mRegKey = "Vantrel Tests\\Confirm3D";
        bool is3D = false;
        EXPECT_TRUE(reader.RegReadBool("Is3D", is3D));
        EXPECT_TRUE(is3D) << "the answer Yes is kept";
    }
    platform::Registry::instance().set_config_folder(savedConfig);
}
