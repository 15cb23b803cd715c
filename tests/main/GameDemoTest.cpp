// The game executable records a run and plays it back headless.

#include "GameInProcess.h"

#include "main/GameApp.h"
#include "gui/app/ScreenSystem.h"
#include "gui/menus/LoadingScreen.h"

#include "framework/app/widgets/WidgetManager.h"
#include "platform/window/MessageQueue.h"
#include "platform/system/Registry.h"
#include "platform/window/Window.h"
#include "platform/window/WindowMessage.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using vantr::game::GameApp;

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <regex>
#include <string>

namespace fs = std::filesystem;

namespace {

// A copy of the game with its demo data and user folders of its own.
class DemoGame
{
public:
    DemoGame()
    {
        fs::copy_file(VANTREL_GAME, mFolder.path() / "game");
        fs::copy_file(VANTREL_DEMO_PAK, mFolder.path() / "main.pak");
    }
    // Runs the game with the parameters. `closeAfter` > 0: the window is
    // asked to close then, as a window manager would; otherwise the run must
    // end by itself within a bound. Gives the exit code, -1 when the program
    // did not exit by itself.
    int Run(const std::string& parameters, int closeAfter)
    {
        const std::string home = mFolder.path().string();
        // The bound is wide: the logos run in real time, slowly under the
        // sanitizers on a busy machine.
        const std::string stop = closeAfter > 0 ? "timeout --preserve-status -s TERM " + std::to_string(closeAfter)
                                                : std::string("timeout -s KILL 240");
        const std::string command = "XDG_RUNTIME_DIR='" + home + "' XDG_DATA_HOME='" + home + "/data' XDG_CONFIG_HOME='" +
                                    home + "/config' " + stop + " '" + home + "/game' " + parameters + " > '" +
                                    Output() + "' 2>&1";
        const int status = std::system(command.c_str());
        if (status == -1 || (status & 0x7F) != 0)
            return -1;
        return (status >> 8) & 0xFF;
    }
    std::string Output() const { return mFolder.file("output.txt"); }
    // The run statistics' update count; -1 when it was not written.
    int UpdateCount() const
    {
        std::smatch match;
        const std::string text = testsupport::read_file(Output());
        if (!std::regex_search(text, match, std::regex("Update Count  = (\\d+)")))
            return -1;
        return std::stoi(match[1].str());
    }
    std::string File(const std::string& name) const { return mFolder.file(name); }

private:
    testsupport::TempDir mFolder;
};

// The product version of the demo data, which a demo must carry to be played.
std::string DataProductVersion()
{
    std::smatch match;
    const std::string properties = testsupport::read_file(std::string(VANTREL_SOURCE_DIR) + "/data/properties.xml");
    return std::regex_search(properties, match, std::regex("ProductVersion=\"([^\"]*)\"")) ? match[1].str() : "";
}

uint32_t ReadLittleEndian(const std::string& bytes, size_t at, size_t size)
{
    uint32_t value = 0;
    for (size_t i = 0; i < size && at + i < bytes.size(); ++i)
        value |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

} // namespace

TEST(GameDemo, ARecordedRunPlaysBackToTheSameUpdateAndEndsByItself)
{
    DemoGame game;
    const std::string demo = game.File("run.dmo");
    ASSERT_EQ(game.Run("-record -demofile='" + demo + "'", 2), 0) << testsupport::read_file(game.Output());
    const int recorded = game.UpdateCount();
    ASSERT_GT(recorded, 0) << testsupport::read_file(game.Output());
    EXPECT_NE(testsupport::read_file(game.File("profile.log")).find("Main"), std::string::npos)
        << "a normal end leaves the profile of the process scope";

    // The header: signature, version 2, the seed, the game's product
    // version, the markers and the update count the recording ended at.
    const std::string bytes = testsupport::read_file(demo);
    ASSERT_GE(bytes.size(), 22u);
    EXPECT_EQ(ReadLittleEndian(bytes, 0, 4), 0x42BEEF78u);
    EXPECT_EQ(ReadLittleEndian(bytes, 4, 4), 2u);
    const uint32_t versionLength = ReadLittleEndian(bytes, 12, 2);
    EXPECT_EQ(bytes.substr(14, versionLength), DataProductVersion());
    const uint32_t markers = ReadLittleEndian(bytes, 14 + versionLength, 4);
    EXPECT_EQ(ReadLittleEndian(bytes, 18 + versionLength + markers, 4), static_cast<uint32_t>(recorded));

    // Played back, the recorded close ends the run at the same update.
    EXPECT_EQ(game.Run("-play -fastforward -demofile='" + demo + "'", 0), 0) << testsupport::read_file(game.Output());
    EXPECT_EQ(game.UpdateCount(), recorded) << testsupport::read_file(game.Output());
}

namespace {

// The game's application set up as its entry sets it up, in a program folder
// of its own, recording a run of scripted input: a press of a key while the
// first logo shows, then a close of the window while the loading screen is
// up. The input goes the live way: posted to the main window, taken by the
// pump.
class ScriptedGame : public GameApp
{
public:
    ScriptedGame(const testsupport::TempDir& folder, const std::string& demo) : m_demo(demo)
    {
        mProgramFolder = folder.path().string();
        mCompanyName = "Vantrel58";
        mProductName = "Vantrel";
        mProductVersion = DataProductVersion();
        mRegKey = "Vantrel58\\Vantrel";
        mWidth = 1024;
        mHeight = 768;
    }
    void ReadProcessCommandLine() override
    {
        SplitCommandLine("-record -demofile=" + m_demo);
        mCommandLineParsed = true;
    }
    void FrameUpdate() override
    {
        GameApp::FrameUpdate();
        using namespace platform;
        const auto post = [this](uint32_t message, uintptr_t wparam, intptr_t lparam) {
            post_message({mMainWindow.get(), message, wparam, lparam});
        };
        switch (mUpdateCount) {
        case 3: post(WM_MOUSEMOVE, 0, make_lparam(100, 120)); break;
        case 30: post(WM_MOUSEWHEEL, make_wparam(0, -240), make_lparam(400, 300)); break;
        case 40: post(WM_MOUSEMOVE, 0, make_lparam(405, 290)); break;
        case 90: post(WM_KEYDOWN, 'Q', 1); post(WM_CHAR, 'q', 1); post(WM_KEYUP, 'Q', 1); break;
        case 120: post(WM_CLOSE, 0, 0); break;
        default: break;
        }
    }

private:
    std::string m_demo;
};

} // namespace

TEST(GameDemo, AKeySkipsTheLogosAndACloseDuringLoadingEndsAtOnceAndPlaysBackToTheSameUpdate)
{
    maintest::GameInProcess env;
    testsupport::TempDir config;
    const fs::path savedConfig = platform::Registry::instance().config_folder();
    platform::Registry::instance().set_config_folder(config.path());
    DemoGame game;
    const std::string demo = game.File("scripted.dmo");
    int recorded = 0;
    {
        ScriptedGame app(env.folder, demo);
        app.InitApp();
        ASSERT_TRUE(app.mRecordingDemo);
        app.StartApp();
        recorded = app.mUpdateCount;
        EXPECT_EQ(app.mWidgetManager->mLastMouseX, 405) << "the input went the live way";
        EXPECT_NE(dynamic_cast<vantr::game::gui::LoadingScreen*>(app.game_screen_system()->top_screen()), nullptr)
            << "the logos were skipped; the close came during loading and asked nothing";
    } // the recording is written as the application goes
    platform::Registry::instance().set_config_folder(savedConfig);
    EXPECT_GT(recorded, 90);
    EXPECT_LT(recorded, 200) << "the key skipped the logos and the close ended the run";

    EXPECT_EQ(game.Run("-play -fastforward -demofile='" + demo + "'", 0), 0) << testsupport::read_file(game.Output());
    EXPECT_EQ(game.UpdateCount(), recorded) << testsupport::read_file(game.Output());
}

TEST(GameDemo, AtTheSessionsEndTheGameEndsInOrderAndKeepsThePlayersFiles)
{
    DemoGame game;
    EXPECT_EQ(game.Run("", 5), 0) << testsupport::read_file(game.Output());
    for (const char* file : {"stats.dat", "profiles.dat"})
        EXPECT_TRUE(fs::exists(game.File("data/Vantrel58/Vantrel/Quorvanel/saves/") + file)) << file;
}

TEST(GameDemo, WithoutItsPropertiesTheGameEndsAtOnceWithMinusOneAndNoProfile)
{
    DemoGame game;
    fs::remove(game.File("main.pak"));
    EXPECT_EQ(game.Run("", 0), 255) << testsupport::read_file(game.Output());
    EXPECT_NE(testsupport::read_file(game.Output()).find("Cannot open data/properties.xml"), std::string::npos)
        << testsupport::read_file(game.Output());
    EXPECT_FALSE(fs::exists(game.File("profile.log"))) << "only a normal end leaves the profile";
}

TEST(GameDemo, ADemoThatCannotBePlayedEndsTheGameWithItsReason)
{
    DemoGame game;
    EXPECT_EQ(game.Run("-play -demofile=missing.dmo", 0), 3);
    EXPECT_NE(testsupport::read_file(game.Output()).find("Demo file not found: "), std::string::npos)
        << testsupport::read_file(game.Output());
    EXPECT_EQ(game.Run("-Play", 0), 2);
    EXPECT_NE(testsupport::read_file(game.Output()).find("Invalid command line parameter: -Play"), std::string::npos)
        << testsupport::read_file(game.Output());
}

TEST(GameDemo, ADemoCutShortOrOfAnUnknownVersionIsRefused)
{
    DemoGame game;
    const std::string demo = game.File("run.dmo");
    ASSERT_EQ(game.Run("-record -demofile='" + demo + "'", 2), 0) << testsupport::read_file(game.Output());
    const std::string bytes = testsupport::read_file(demo);
    const uint32_t versionLength = ReadLittleEndian(bytes, 12, 2);
    const size_t header = 18 + versionLength + ReadLittleEndian(bytes, 14 + versionLength, 4) + 4;
    ASSERT_GT(bytes.size(), header + 4);
    std::string laterVersion = bytes;
    laterVersion[4] = 3;
    struct Case
    {
        const char* what;
        std::string bytes;
        const char* message;
    };
    const Case cases[] = {
        {"only its header", bytes.substr(0, header), "The file holds no events."},
        {"only the header and one byte of events", bytes.substr(0, header + 1), "Its events end at update "},
        // The first events answer the start's questions; the close is far behind.
        {"cut in its events", bytes.substr(0, header + 8), "Its events end at update "},
        {"of a later version", laterVersion, "Its version 3 is not one this program plays"},
    };
    for (const Case& c : cases) {
        const std::string damaged = game.File("damaged.dmo");
        testsupport::write_file(damaged, c.bytes);
        EXPECT_EQ(game.Run("-play -demofile='" + damaged + "'", 0), 3) << c.what;
        const std::string output = testsupport::read_file(game.Output());
        EXPECT_NE(output.find("Invalid demo file."), std::string::npos) << c.what << "\n" << output;
        EXPECT_NE(output.find(c.message), std::string::npos) << c.what << "\n" << output;
    }
}
