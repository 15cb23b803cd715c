// The workshop at the campaign's end: a developer starts the dark room,
// the level before it, and completes it with the developer's key; the map
// then offers the workshop, whose button starts it; the three things of
// its task list are taken with the mouse, the level ends through its
// closing screens and the campaign is complete, its score shown among the
// best results. The recording plays back with the executable to the same
// update and the same frames.

#include "GameCopy.h"
#include "InputScript.h"
#include "LevelFinds.h"
#include "RecordedRun.h"
#include "RunSteps.h"
#include "Screenshot.h"

#include "core/CampaignPlayer.h"
#include "core/CampaignProgressBase.h"
#include "core/SingleSession.h"
#include "gui/ScreenSystem.h"
#include "gui/SessionControllerBase.h"
#include "gui/controls/LevelButton.h"
#include "gui/level/GameDesktop.h"
#include "gui/level/GameScreen.h"
#include "gui/screens/BestResultsScreen.h"
#include "gui/screens/CampaignScreen.h"
#include "gui/screens/LevelCompleteScreen.h"
#include "gui/screens/MainMenuScreen.h"
#include "gui/screens/ScalingGameScreen.h"
#include "logic/Game.h"
#include "logic/TasksList.h"
#include "platform/window/KeyTable.h"
#include "vantr/lumora/gui/ImageTextPushButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace maintest;
namespace gui = vantr::game::gui;
using vantr::math::Point2;

namespace {

// The dark room: the second chapter's third level; the workshop follows it.
constexpr char kDarkRoom[] = "1;2";
// Where the pointer rests on the map, over nothing (the menu's rest is
// over the map's way back).
constexpr int kMapRestX = 200;
constexpr int kMapRestY = 400;

Point2<int> middle(const vantr::lumora::Control& control)
{
    return control.absolute_position() + Point2<int>(control.dimensions().width / 2, control.dimensions().height / 2);
}

// The map on top with its buttons faded in.
bool map_shown(vantr::game::GameApp& app)
{
    const gui::CampaignScreen* map = top_as<gui::CampaignScreen>(app);
    if (!map)
        return false;
    for (const auto& button : map->level_buttons())
        if (button->alpha() != 255.0f)
            return false;
    return true;
}

// What the run saw on its way.
struct Seen
{
    std::vector<std::string> buttons; // the map's after the dark room
    int tasks = -1;                   // the workshop's list as it began
    std::set<std::string> picked;
    bool campaign_complete = false;
};

// The level running, its list showing what it asks for.
bool list_shown(vantr::game::GameApp& app)
{
    if (!level_running(app))
        return false;
    const vantr::game::logic::Game& game = top_as<gui::GameScreen>(app)->desktop().game();
    return !game.is_paused() && game.tasks_list() && !game.tasks_list()->output_group_0_due();
}

// The level's end: the table closed with its button, the closing picture
// waited for and clicked away.
InputScript& through_the_end(InputScript& script)
{
    return script.when("the level's table", top_is<gui::LevelCompleteScreen>())
        .click_on([](vantr::game::GameApp& app) {
            gui::LevelCompleteScreen* table = top_as<gui::LevelCompleteScreen>(app);
            return table ? middle(table->continue_button()) : Point2<int>(0, 0);
        })
        .when("the closing picture at its end",
              [](vantr::game::GameApp& app) {
                  const gui::ScalingGameScreen* end = top_as<gui::ScalingGameScreen>(app);
                  return end && end->state() == gui::ScalingGameScreen::kComplete;
              })
        .move(kRestX, kRestY)
        .screenshot()
        .click(kRestX, kRestY);
}

TEST(WorkshopRuns, TheMapOffersTheWorkshopAfterTheDarkRoomAndItIsPlayedToTheCampaignsEnd)
{
    start_afresh();
    const AppSettings developer = developer_start_at(kDarkRoom);
    GameCopy copy;
    developer_copy(copy, developer);
    const std::string demo = copy.file("workshop.dmo");
    auto seen = std::make_shared<Seen>();

    InputScript script = first_player_named("Ann");
    close_the_lesson(script, "the dark room's first lesson").when("the dark room", list_shown, 10).key('C');
    through_the_end(script)
        .when("the map after the dark room", map_shown)
        .when("its buttons",
              [seen](vantr::game::GameApp& app) {
                  for (const auto& button : top_as<gui::CampaignScreen>(app)->level_buttons())
                      seen->buttons.push_back(button->id());
                  return true;
              },
              0)
        .move(kMapRestX, kMapRestY)
        .screenshot()
        .click_on([](vantr::game::GameApp& app) {
            const gui::CampaignScreen* map = top_as<gui::CampaignScreen>(app);
            return map && !map->level_buttons().empty() ? middle(*map->level_buttons().front()) : Point2<int>(0, 0);
        })
        .when("the workshop", list_shown, 10)
        .when("its list",
              [seen](vantr::game::GameApp& app) {
                  seen->tasks = top_as<gui::GameScreen>(app)->desktop().game().tasks_list()->remaining();
                  return true;
              },
              0)
        .move(kRestX, kRestY)
        .screenshot();
    // A find waits for the panel to show what the list asks for.
    for (int find = 0; find < 3; ++find)
        script.when("the list showing", list_shown, 10).click_on([seen](vantr::game::GameApp& app) {
            return point_on(app, "", seen->picked);
        });
    // The campaign complete, its score goes into the best results.
    through_the_end(script)
        .when("the best results",
              [seen](vantr::game::GameApp& app) {
                  if (!top_is<gui::BestResultsScreen>()(app))
                      return false;
                  const auto player = app.game_screen_system()->session_controller()->session()->player();
                  seen->campaign_complete = player && player->progress()->unfinished_chapter() == nullptr;
                  return true;
              })
        .move(kRestX, kRestY)
        .screenshot()
        .key(platform::VK_ESCAPE)
        .when("the menu", top_is<gui::MainMenuScreen>());
    leave(script);

    const RecordedRun run = RecordedRun::record(std::move(script), demo, developer);
    ASSERT_TRUE(run.script_done) << run.failure << "; exit code " << run.exit_code;
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(seen->buttons, std::vector<std::string>{"level_workshop"});
    EXPECT_EQ(seen->tasks, 3);
    EXPECT_EQ(seen->picked.size(), 3u) << "three things taken by their pixels";
    EXPECT_TRUE(seen->campaign_complete);
    ASSERT_EQ(run.screenshots.size(), 6u)
        << "the dark room's end, the map, the workshop, its end, the results, the question";
    const Screenshot dark_room_end(run.screenshots[0]);
    const Screenshot map(run.screenshots[1]);
    const Screenshot workshop(run.screenshots[2]);
    EXPECT_NE(map.rgb(780, 500), workshop.rgb(780, 500)) << "the workshop's button, then its scene";
    EXPECT_NE(map.rgb(780, 500), dark_room_end.rgb(780, 500));

    expect_same_playback_either_drawing(copy, run, demo);
}

} // namespace
