// The game's first runs end to end: a player's input scripted through the
// real application and recorded, with screenshots at the checkpoints; the
// recording played back by the game executable headless must end at the
// same update with byte-identical screenshots.

#include "GameCopy.h"
#include "InputScript.h"
#include "RecordedRun.h"
#include "Screenshot.h"

#include "gui/ScreenSystem.h"
#include "gui/screens/LoadingScreen.h"
#include "main/GameApp.h"
#include "platform/window/KeyTable.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using maintest::GameCopy;
using maintest::InputScript;
using maintest::RecordedRun;
using maintest::Screenshot;
namespace gui = vantr::game::gui;

namespace {

template <class ScreenType>
InputScript::Condition top_is()
{
    return [](vantr::game::GameApp& app) {
        gui::ScreenSystem* system = app.game_screen_system();
        return system && dynamic_cast<ScreenType*>(system->top_screen()) != nullptr;
    };
}

// The demo art's warm orange (the emblem, the loading bar).
bool orange(uint32_t rgb)
{
    const int red = static_cast<int>(rgb >> 16);
    const int blue = static_cast<int>(rgb & 0xFF);
    return red > 120 && red - blue > 60;
}

bool some_screen(vantr::game::GameApp& app)
{
    return app.game_screen_system() && app.game_screen_system()->top_screen() != nullptr;
}

// Plays the recording back with the executable: the same end, the same
// screenshots.
void expect_same_playback(GameCopy& copy, const RecordedRun& run, const std::string& demo)
{
    EXPECT_EQ(copy.run("-play -demofile='" + demo + "'"), 0) << testsupport::read_file(copy.output());
    EXPECT_EQ(copy.update_count(), run.updates) << testsupport::read_file(copy.output());
    const std::vector<std::string> shots = copy.screenshots();
    ASSERT_EQ(shots.size(), run.screenshots.size());
    for (size_t i = 0; i < shots.size(); ++i)
        EXPECT_TRUE(shots[i] == run.screenshots[i]) << "screenshot " << i + 1 << " differs";
}

} // namespace

TEST(StartRuns, ClosingTheWindowWhileTheGameLoadsEndsItAtOnce)
{
    maintest::start_afresh();
    GameCopy copy;
    copy.take_player_files(maintest::player_folder(), maintest::player_folder_below_app_data());
    const std::string demo = copy.file("loading.dmo");
    InputScript script;
    script.when("the first logo", some_screen, 150)
        .screenshot()
        .key(platform::VK_SPACE)
        .when("the loading screen", top_is<gui::LoadingScreen>(), 25)
        .screenshot()
        .close();
    const RecordedRun run = RecordedRun::record(std::move(script), demo);
    ASSERT_TRUE(run.script_done) << run.failure;
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_LE(run.updates, run.script_done_update + 1) << "no confirmation: the game ends at once";
    ASSERT_EQ(run.screenshots.size(), 2u);

    const Screenshot logo(run.screenshots[0]);
    ASSERT_EQ(logo.width(), 1024);
    EXPECT_TRUE(orange(logo.rgb(400, 300))) << std::hex << logo.rgb(400, 300) << ": the publisher's emblem";
    EXPECT_EQ(logo.rgb(900, 700), 0u) << "the black beside the 800 by 600 logo";
    const Screenshot loading(run.screenshots[1]);
    EXPECT_TRUE(orange(loading.rgb(250, 410))) << std::hex << loading.rgb(250, 410) << ": the bar's left part";
    EXPECT_EQ(loading.rgb(780, 410), loading.rgb(780, 200)) << "its right part not yet revealed";

    expect_same_playback(copy, run, demo);
}
