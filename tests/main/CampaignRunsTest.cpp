// The way into the campaign and the menus around it, end to end: a player's
// input scripted through the real application and recorded, probed on its
// screenshots, and played back by the executable to the same update with
// the same screenshots.

#include "CampaignSteps.h"
#include "GameCopy.h"
#include "InputScript.h"
#include "RecordedRun.h"
#include "RunSteps.h"
#include "Screenshot.h"

#include "core/SafeFileName.h"
#include "gui/menus/LevelButton.h"
#include "gui/menus/Painter.h"
#include "gui/menus/BestResultsScreen.h"
#include "gui/menus/ConfirmRemoveResultsScreen.h"
#include "gui/menus/CreditsScreen.h"
#include "gui/menus/OptionsScreen.h"
#include "gui/menus/TrophyScreen.h"
#include "gui/menus/CampaignScreen.h"
#include "gui/menus/ComicsScreen.h"
#include "gui/menus/MainMenuScreen.h"
#include "gui/menus/QuestDialogScreen.h"
#include "gui/menus/ScenarioActionScreen.h"
#include "platform/window/KeyTable.h"
#include "lumora/gui/Control.h"
#include "lumora/gui/ImagePushButton.h"
#include "lumora/gui/ImageTextPushButton.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

using namespace maintest;
namespace fs = std::filesystem;
namespace gui = vantr::game::gui;
using vantr::copper_vale::QuestDialogScreen;
using vantr::copper_vale::ScenarioActionScreen;

namespace {

// Notes where a control is, for the probes after the run.
InputScript::Condition note(InputScript::Where where, vantr::math::Point2<int>& place)
{
    return [where, &place](vantr::game::GameApp& app) {
        place = where(app);
        return true;
    };
}

// Where the probes look, as the run found it.
constexpr int kBoardLeft = 760; // a stroke across the painting board
constexpr int kBoardRight = 940;
constexpr int kStrokeY = 300;

struct Places
{
    vantr::math::Point2<int> intro, third_answer;
};

// The map on top with its first level button at the given fade.
InputScript::Condition map_buttons(bool faded_in)
{
    return [faded_in](vantr::game::GameApp& app) {
        const gui::CampaignScreen* map = top_as<gui::CampaignScreen>(app);
        if (!map || map->level_buttons().empty())
            return false;
        const float alpha = map->level_buttons().front()->alpha();
        return faded_in ? alpha == 255.0f : alpha > 0.0f && alpha < 200.0f;
    };
}

// Play on a first start: the opening comic, the map whose buttons fade in,
// and the intro level: its dialogue with an answer that opens a
// sub-dialogue, the scenario picture and the comic, back to the map.
InputScript& play_the_intro(InputScript& script, Places& places)
{
    script.click(kMenuX, kPlayY).when("the opening comic", top_is<gui::ComicsScreen>(), 5);
    through_comic(script, 3)
        .when("the buttons fading in", map_buttons(false), 0)
        .screenshot()
        .when("the buttons in full", map_buttons(true), 5)
        .when("the intro's place", note(level_button("level_intro"), places.intro), 0)
        .screenshot()
        .click_on(level_button("level_intro"))
        .when("the dialogue's first phrase", dialogue_at(0, false))
        .click_on(dialogue_next())
        .when("the second phrase", dialogue_at(1, false), 5)
        .click_on(dialogue_next())
        .when("the question", dialogue_at(2, false), 5)
        .when("the third answer's place", note(answer(2), places.third_answer), 0)
        .screenshot()
        .click_on(answer(1)) // tell me about the house first
        .when("the sub-dialogue's phrase", dialogue_at(0, true), 5)
        .screenshot()
        .click_on(dialogue_next())
        .when("the sub-dialogue's question", dialogue_at(1, true), 5)
        .click_on(answer(0)) // the attic next
        .when("the question again", dialogue_at(2, false), 5)
        .click_on(answer(0)) // in the hall, at once
        .when("the scenario picture", top_is<ScenarioActionScreen>())
        .screenshot()
        .click_on(middle_of<ScenarioActionScreen>(
            [](ScenarioActionScreen& scenario) { return &scenario.page().next_button(); }))
        .when("the intro comic", top_is<gui::ComicsScreen>(), 5);
    // "In the hall, at once": the hall's level starts with the tutor's lesson
    // on its candle; the player leaves it for the main menu.
    through_comic(script, 2);
    close_the_lesson(script, "the hall's first lesson").when("the hall", level_running).move(kRestX, kRestY).screenshot();
    return leave_the_level(script).when("the menu", top_is<gui::MainMenuScreen>());
}

// A red stroke across the main menu's painting board.
InputScript& paint_a_stroke(InputScript& script)
{
    return script
        .click_on(middle_of<gui::MainMenuScreen>(
            [](gui::MainMenuScreen& menu) { return &menu.painter().tube_button(0); }))
        .drag(kBoardLeft, kStrokeY, kBoardRight);
}

// The menus beside the campaign: the options open the credits, the best
// results are cleared to their defaults, the trophy room opens to be
// looked at.
InputScript& visit_the_menus(InputScript& script)
{
    return script.click(kMenuX, kOptionsY)
        .when("the options", top_is<gui::OptionsScreen>())
        .click_on(middle_of<gui::OptionsScreen>([](gui::OptionsScreen& options) { return &options.credits_button(); }))
        .when("the credits", top_is<gui::CreditsScreen>())
        .move(kRestX, kRestY)
        .screenshot()
        .click_on(middle_of<gui::CreditsScreen>([](gui::CreditsScreen& credits) { return &credits.ok_button(); }))
        .when("the options again", top_is<gui::OptionsScreen>(), 10)
        .key(platform::VK_ESCAPE)
        .when("the menu", top_is<gui::MainMenuScreen>(), 10)
        .click(kMenuX, kResultsY)
        .when("the best results", top_is<gui::BestResultsScreen>())
        .move(kRestX, kRestY)
        .screenshot()
        .click_on(middle_of<gui::BestResultsScreen>([](gui::BestResultsScreen& results) { return &results.clear_button(); }))
        .when("the clearing question", top_is<gui::ConfirmRemoveResultsScreen>())
        .key(platform::VK_RETURN)
        .when("the results again", top_is<gui::BestResultsScreen>(), 10)
        .move(kRestX, kRestY)
        .screenshot()
        .key(platform::VK_ESCAPE)
        .when("the menu", top_is<gui::MainMenuScreen>(), 10)
        .click(kMenuX, kTrophyRoomY)
        .when("the trophy room, to look at only",
              [](vantr::game::GameApp& app) {
                  const gui::TrophyScreen* room = top_as<gui::TrophyScreen>(app);
                  return room && room->mode() == 0;
              })
        .move(kRestX, kRestY)
        .screenshot()
        .key(platform::VK_ESCAPE)
        .when("the menu", top_is<gui::MainMenuScreen>(), 10);
}

// Red paint, as the board shows it.
bool red(std::uint32_t rgb)
{
    const int r = static_cast<int>(rgb >> 16), g = static_cast<int>(rgb >> 8 & 0xFF), b = static_cast<int>(rgb & 0xFF);
    return r > g + 60 && r > b + 60;
}

// The board's picture of a player: inside the user-data folder, under the
// encoded name, and nothing where the name would lead as a path.
void expect_picture_inside(const fs::path& user_data, const std::string& name)
{
    const std::string encoded = vantr::game::core::safe_file_name(name);
    EXPECT_EQ(encoded.find('/'), std::string::npos);
    EXPECT_EQ(encoded.find(".."), std::string::npos);
    EXPECT_TRUE(fs::is_regular_file(user_data / "Painter" / encoded / "image.png")) << user_data;
    EXPECT_FALSE(fs::exists(user_data / "x")) << "no folder beside the board's";
    EXPECT_FALSE(fs::exists(user_data.parent_path() / "x"));
}

// One player's way on a first start: a stroke on the board, Play with the
// opening comic, the map and the intro level, then the credits, the
// results and the trophy room; and on the next start the board shows the
// stroke again. The player's name would climb out of the user-data folder
// if it were taken as a path.
TEST(CampaignRuns, AFirstStartPlaysTheIntroVisitsTheMenusAndTheNextStartShowsThePicture)
{
    const std::string name = "../x";
    start_afresh();
    fs::remove_all(player_folder() / "Painter");
    {
        GameCopy copy;
        copy.take_player_files(player_folder(), player_folder_below_app_data());
        const std::string demo = copy.file("campaign.dmo");
        InputScript script = first_start_named(name);
        Places places;
        paint_a_stroke(script).move(kRestX, kRestY).screenshot();
        play_the_intro(script, places);
        visit_the_menus(script);
        leave(script);
        const RecordedRun run = RecordedRun::record(std::move(script), demo);
        ASSERT_TRUE(run.script_done) << run.failure << "; exit code " << run.exit_code;
        EXPECT_EQ(run.exit_code, 0);
        ASSERT_EQ(run.screenshots.size(), 12u);

        const Screenshot board(run.screenshots[0]);
        EXPECT_TRUE(red(board.rgb((kBoardLeft + kBoardRight) / 2, kStrokeY))) << "the stroke";
        const Screenshot fading(run.screenshots[1]);
        const Screenshot map(run.screenshots[2]);
        EXPECT_NE(fading.rgb(places.intro.x, places.intro.y), map.rgb(places.intro.x, places.intro.y))
            << "the intro's button still fading in";
        EXPECT_EQ(fading.rgb(900, 100), map.rgb(900, 100)) << "the map behind it";
        const Screenshot question(run.screenshots[3]);
        const Screenshot sub(run.screenshots[4]);
        const vantr::math::Point2<int> third = places.third_answer;
        EXPECT_NE(third, vantr::math::Point2<int>(0, 0)) << "a third answer shown";
        EXPECT_NE(question.rgb(third.x, third.y), sub.rgb(third.x, third.y))
            << "three answers to the question, one in the sub-dialogue's phrase";
        const Screenshot scenario(run.screenshots[5]);
        EXPECT_NE(scenario.rgb(512, 300), map.rgb(512, 300)) << "the scenario's picture over the map";
        const Screenshot hall(run.screenshots[6]);
        EXPECT_NE(hall.rgb(512, 300), map.rgb(512, 300)) << "the hall's scene in place of the map";
        const Screenshot credits(run.screenshots[7]);
        EXPECT_NE(credits.rgb(100, 100), board.rgb(100, 100)) << "the credits' page over the menu";
        // A new installation's table holds the default rows; clearing it
        // leaves them.
        const Screenshot before(run.screenshots[8]);
        const Screenshot cleared(run.screenshots[9]);
        EXPECT_TRUE(shows_colour(before, 272, 150, 500, 560, 0xFAEBBE)) << "the default rows' names";
        EXPECT_TRUE(shows_colour(cleared, 272, 150, 500, 560, 0xFAEBBE)) << "the default rows after clearing";
        const Screenshot trophies(run.screenshots[10]);
        EXPECT_NE(trophies.rgb(100, 100), board.rgb(100, 100)) << "the trophy room";
        expect_picture_inside(player_folder(), name);

        expect_clean_playback(copy, run, demo);
        expect_picture_inside(copy.user_data(player_folder_below_app_data()), name);
    }

    GameCopy copy;
    copy.take_player_files(player_folder(), player_folder_below_app_data());
    const std::string demo = copy.file("again.dmo");
    InputScript script = returning_player();
    script.move(kRestX, kRestY)
        .screenshot();
    leave(script);
    const RecordedRun run = RecordedRun::record(std::move(script), demo);
    ASSERT_TRUE(run.script_done) << run.failure << "; exit code " << run.exit_code;
    ASSERT_EQ(run.screenshots.size(), 2u);
    EXPECT_TRUE(red(Screenshot(run.screenshots[0]).rgb((kBoardLeft + kBoardRight) / 2, kStrokeY)))
        << "the picture of the last start";
    expect_clean_playback(copy, run, demo);
}

} // namespace
