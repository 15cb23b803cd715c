// The application object as the host of the command line, the crash reporter
// and the demo's registry answers, and what its frame and destruction add.

#include "AppTestKit.h"

#include "framework/app/report/CrashReporter.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/MemoryImage.h"
#include "platform/system/CrashSignals.h"
#include "platform/system/FakeClock.h"
#include "platform/files/Folders.h"
#include "platform/window/KeyTable.h"
#include "platform/system/Registry.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

using apptest::TestApp;
using Vorn::CrashReporter;

namespace {

// Puts the user's data folder into a temporary one for the test's length.
class DataHome
{
public:
    // The old value is kept as an optional, so that an unset variable can be told from an empty
    // one when it is put back.
    DataHome()
    {
        if (const char* saved = std::getenv("XDG_DATA_HOME"))
            mSaved = saved;
        setenv("XDG_DATA_HOME", mDir.path().c_str(), 1);
    }
    // This body runs before mDir is destroyed, so the variable stops naming the temporary folder
    // while that object still exists.
    ~DataHome()
    {
        if (mSaved)
            setenv("XDG_DATA_HOME", mSaved->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
    }
    // The path is the data folder followed by the company and product names the test gives its
    // applications.
    std::string DemoFolder() const { return mDir.path().string() + "/Maker/Game/"; }

private:
    testsupport::TempDir mDir;
    std::optional<std::string> mSaved;
};

} // namespace

TEST(VornAppBaseCommandLine, SwitchesActOnTheApplication)
{
    // Must exist before the switches are parsed, because the demo folder is derived from the
    // variable it sets.
    const DataHome home;
    struct Case
    {
        const char* parameters;
        bool recording;
        bool playing;
        std::string demoFile; // empty: the default name is kept
    };
    // A bare file name goes into the demo folder, while one with a path is kept as written,
    // without its quotes. With both switches given, -play wins over -record. The number after
    // -recnum is not the file's number: 3 gives vornapp1.dmo here, and -playnum without a number
    // plays vornapp0.dmo.
    const Case cases[] = {
        {"-record -demofile=x.dmo", true, false, home.DemoFolder() + "x.dmo"},
        {"-record -play", false, true, ""},
        {"-demofile=..\\x.dmo", false, false, "..\\x.dmo"},
        {"-demofile=\"/some where/x.dmo\"", false, false, "/some where/x.dmo"},
        {"-recnum=3", true, false, home.DemoFolder() + "vornapp1.dmo"},
        {"-playnum", false, true, home.DemoFolder() + "vornapp0.dmo"},
    };
    for (const Case& c : cases) {
        // A new application per row, since the flags set by one row would otherwise show in the
        // next.
        TestApp app;
        // Both names go into the demo folder's path, so they are set before the switches are
        // parsed.
        app.mCompanyName = "Maker";
        app.mProductName = "Game";
        app.SplitCommandLine(c.parameters);
        EXPECT_EQ(app.mRecordingDemo, c.recording) << c.parameters;
        EXPECT_EQ(app.mPlayingDemo, c.playing) << c.parameters;
        EXPECT_EQ(app.mDemoFileName, c.demoFile.empty() ? "vornapp.dmo" : c.demoFile) << c.parameters;
    }

    // The working folder must exist.
    testsupport::TempDir parent;
    // The space in the name checks that a quoted value is not split into two parameters.
    const std::string folder = parent.file("a b");
    std::filesystem::create_directory(folder);
    TestApp app;
    app.SplitCommandLine("-screensaver -changedir=\"" + folder + "\"");
    EXPECT_TRUE(app.mScreenSaverMode);
    EXPECT_EQ(app.mProgramFolder, folder);
}

TEST(VornAppBaseCommandLineDeathTest, AnUnknownParameterEndsTheProgramWithItsName)
{
    // The threadsafe style runs the test program anew for the child process instead of continuing
    // in a plain fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Switches are case sensitive: -record is accepted, but -Play is unknown and ends the process
    // with code 2. The text is matched against the child's error output.
    EXPECT_EXIT(
        {
            TestApp app;
            app.SplitCommandLine("-record -Play");
        },
        ::testing::ExitedWithCode(2), "Invalid command line parameter: -Play");
}

TEST(VornAppBaseCrashReport, TheApplicationDescribesItselfWhileItExists)
{
    testsupport::TempDir dir;
    // The working folder belongs to the whole process, so it is remembered here and put back at
    // the end for the tests that follow.
    const std::string previous = platform::current_folder();
    ASSERT_TRUE(platform::set_current_folder(dir.path().string()));
    platform::CrashEvent event;
    event.exception_code = 0xC0000005;
    event.address = 0x10;
    {
        TestApp app;
        app.mProductName = "Hidden Things";
        app.mProductVersion = "2.5";
        // Called after the name and version are set, so that the text it gathers contains them.
        CrashReporter::RefreshDiagnosticText();
        const std::string entry = CrashReporter::ReportWindowEntry();
        EXPECT_NE(entry.find("Hidden Things"), std::string::npos) << entry;
        EXPECT_NE(entry.find("2.5"), std::string::npos) << entry;
        CrashReporter::WriteReport(event);
        EXPECT_NE(CrashReporter::LastReportText().find("\r\nProduct: Hidden Things\r\nVersion: 2.5\r\n"),
                  std::string::npos)
            << CrashReporter::LastReportText();
    }
    // The application is destroyed by now. The same event is reported again to show that nothing
    // of it is still quoted.
    CrashReporter::WriteReport(event);
    EXPECT_EQ(CrashReporter::LastReportText().find("Hidden Things"), std::string::npos);
    EXPECT_EQ(CrashReporter::ReportWindowEntry().find("Hidden Things"), std::string::npos);
    platform::set_current_folder(previous);
}

namespace {

// Two runs of the registry, one recorded and one played back from its file.
class DemoRegistryTest : public ::testing::Test
{
protected:
    // The registry is shared by the whole process, so the test's folder is swapped in here and the
    // former one returned in TearDown.
    void SetUp() override { platform::Registry::instance().set_config_folder(mConfig.path()); }
    void TearDown() override { platform::Registry::instance().set_config_folder(mSavedConfig); }

    // Both runs use the same key and file, and just one of the two flags is set.
    void Prepare(TestApp& app, bool play) const
    {
        app.mRegKey = "Vantrel Tests\\DemoRegistry";
        app.mDemoFileName = mDemo.file("registry.dmo");
        app.mRecordingDemo = !play;
        app.mPlayingDemo = play;
    }

    testsupport::TempDir mConfig;
    testsupport::TempDir mDemo;
    // Initialised while the fixture is constructed, before SetUp changes the folder; otherwise
    // TearDown would restore the temporary one.
    const std::filesystem::path mSavedConfig = platform::Registry::instance().config_folder();
};

} // namespace

TEST_F(DemoRegistryTest, PlaybackAnswersFromTheRecordingAndLeavesTheStoreAlone)
{
    {
        // The inner scope matters: the recording has to be destroyed, and so written, before
        // playback can open the file.
        TestApp recording;
        Prepare(recording, false);
        int level = 0;
        EXPECT_TRUE(recording.RegWriteInt("Level", 7));
        EXPECT_TRUE(recording.RegReadInt("Level", level));
        EXPECT_EQ(level, 7);
        EXPECT_TRUE(recording.RegWriteText("Name", "a long recorded name"));
        // A failed read is recorded as well, and playback has to repeat the failure.
        EXPECT_FALSE(recording.RegReadInt("Missing", level));
        // The destructor writes the recording.
    }
    ASSERT_TRUE(std::filesystem::exists(mDemo.file("registry.dmo")));

    // Neither records nor plays, so it works on the real store. Its 9 differs from the recorded 7,
    // which shows where a later answer came from.
    TestApp other;
    other.mRegKey = "Vantrel Tests\\DemoRegistry";
    ASSERT_TRUE(other.RegWriteInt("Level", 9));

    TestApp playback;
    Prepare(playback, true);
    std::string error;
    // The header is read before any registry call, and the calls below follow the order in which
    // they were recorded.
    ASSERT_TRUE(playback.ReadDemoHeader(error)) << error;
    int level = 0;
    EXPECT_TRUE(playback.RegWriteInt("Level", 1)) << "the recorded answer";
    // The result is 7 from the recording, neither the 9 in the store nor the 1 just passed to the
    // write.
    EXPECT_TRUE(playback.RegReadInt("Level", level));
    EXPECT_EQ(level, 7);
    EXPECT_TRUE(playback.RegWriteText("Name", ""));
    EXPECT_FALSE(playback.RegReadInt("Missing", level));
    // The repeated failure leaves the caller's variable as it was.
    EXPECT_EQ(level, 7);

    int stored = 0;
    ASSERT_TRUE(other.RegReadInt("Level", stored));
    EXPECT_EQ(stored, 9) << "playback never touched the store";
}

namespace {

// Supplies metrics alone: the overlay's box takes its height from them, and no glyphs cover the
// pixels checked.
class BoxFont : public Vorn::Font
{
public:
    BoxFont()
    {
        mAscent = 8;
        mHeight = 10;
    }
    std::unique_ptr<Vorn::Font> Clone() const override { return std::make_unique<BoxFont>(*this); }
};

// Puts the font above in place of the real overlay font through the virtual factory method.
class OverlayApp : public TestApp
{
public:
    std::unique_ptr<Vorn::Font> MakeOverlayFont() override { return std::make_unique<BoxFont>(); }
};

} // namespace

TEST(VornAppBaseFrame, ADrawnFrameCarriesTheStatisticsOverlay)
{
    // Declared before the application, so that it is in place during construction and outlives it.
    platform::FakeClock clock{5'000'000};
    OverlayApp app;
    Vorn::MemoryImage screen;
    screen.Create(200, 100);
    app.mWidgetManager->mImage = &screen;
    app.mWidgetManager->MarkTreeDirty();
    app.ApplyDebugKey(platform::VK_F1 + 2); // F3
    // One millisecond over the second makes the present due.
    clock.advance_ms(1001); // an unchanged screen is presented once a second
    ASSERT_TRUE(app.DrawFrame());
    EXPECT_EQ(app.mPresents, 1);
    // The overlay's opaque black box ends 10 pixels in from the bottom right.
    EXPECT_EQ(screen.GetBits()[89 * 200 + 189], 0xFF000000u);
    EXPECT_EQ(screen.GetBits()[90 * 200 + 190] >> 24, 0u);
}
