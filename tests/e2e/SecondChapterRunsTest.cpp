// The campaign's second chapter end to end, from the map the first chapter
// left: the attic with its pipes, pairs, garden dialogue, puzzles and
// differences; the cellar with its scenario picture, guards, broken pipe,
// lock, keys and the closing comic; the dark room. The recording is played
// back by the executable to the same update and the same screenshots, and
// the player's saved files are read back with the game's readers.

#include "GameCopy.h"
#include "InputScript.h"
#include "RecordedRun.h"
#include "RunSteps.h"
#include "SecondChapterSteps.h"
#include "Screenshot.h"

#include "gui/screens/BestResultsScreen.h"
#include "gui/screens/CampaignScreen.h"
#include "gui/screens/ContinueSavedGameScreen.h"
#include "gui/screens/MainMenuScreen.h"
#include "platform/window/KeyTable.h"

#include "vantr/lumora/gui/ImageTextPushButton.h"

#include <gtest/gtest.h>

using namespace maintest;
namespace gui = vantr::game::gui;

namespace {

constexpr char kAttic[] = "1;0";
constexpr char kCellar[] = "1;1";
constexpr char kDarkRoom[] = "1;2";

// The middle of the choice's button, in the order of its skin.
template <class ChoiceType>
InputScript::Where middle_of_button(std::size_t index)
{
    return [index](vantr::game::GameApp& app) {
        ChoiceType* choice = top_as<ChoiceType>(app);
        if (!choice)
            return vantr::math::Point2<int>(0, 0);
        const vantr::lumora::Control& button = choice->button(index);
        return button.absolute_position() +
               vantr::math::Point2<int>(button.dimensions().width / 2, button.dimensions().height / 2);
    };
}

// The map after the level, the next one open.
InputScript& play_level(InputScript& script, const std::string& button, const std::string& level_id,
                        InputScript::Condition after)
{
    return script.click_on(level_button(button))
        .when("the level " + level_id + " played", quick_play_until(std::move(after)), 10)
        .move(kRestX, kRestY)
        .screenshot();
}

TEST(SecondChapterRuns, TheAtticTheCellarAndTheDarkRoomPlayBackToTheSameEnd)
{
    restore_player_folder(first_chapter_done());
    const AppSettings developer = {{"debug/@cheating", "1"}, {"tutor/@teach_time_interval_min", "1000"}};
    GameCopy copy;
    copy.take_player_files(player_folder(), player_folder_below_app_data());
    copy.set_app_config(developer);
    const std::string demo = copy.file("second_chapter.dmo");

    InputScript script;
    script.when("the first logo", some_screen, 20)
        .key(platform::VK_SPACE)
        .when("the greeting", top_is<gui::MainMenuScreen>())
        .click(kMenuX, kPlayY)
        .when("the question to go on", top_is<gui::ContinueSavedGameScreen>())
        .click_on(middle_of_button<gui::ContinueSavedGameScreen>(0)) // the saved game
        .when("the map, the attic open", map_with_open(kAttic), 5)
        .move(kRestX, kRestY)
        .screenshot();
    play_level(script, "level_attic", kAttic, map_with_open(kCellar));
    play_level(script, "level_cellar", kCellar, map_with_open(kDarkRoom));
    play_level(script, "level_dark_room", kDarkRoom,
               [](vantr::game::GameApp& app) {
                   // With no level left open the map gives way to the best results.
                   return level_completed(app, kDarkRoom) &&
                          (top_is<gui::CampaignScreen>()(app) || top_is<gui::BestResultsScreen>()(app));
               });
    close_the_game(script);

    const RecordedRun run = RecordedRun::record(std::move(script), demo, developer);
    ASSERT_TRUE(run.script_done) << run.failure << "; exit code " << run.exit_code;
    EXPECT_EQ(run.exit_code, 0);
    expect_same_playback(copy, run, demo);
}

} // namespace
