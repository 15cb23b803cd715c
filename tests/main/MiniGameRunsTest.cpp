// A mini-game end to end: from the main menu straight into the attic's
// pipes as a developer starts a level, the pipes turned to their solution by
// the player's clicks, the completion notice confirmed and the campaign
// shown again; the recording played back by the executable to the same
// update with the same screenshots.

#include "GameCopy.h"
#include "InputScript.h"
#include "RecordedRun.h"
#include "RunSteps.h"
#include "Screenshot.h"

#include "gui/MiniGameScreen.h"
#include "gui/controls/LevelButton.h"
#include "gui/level/TutorTooltip.h"
#include "gui/screens/CampaignScreen.h"
#include "gui/screens/EmptyScreen.h"
#include "gui/screens/MainMenuScreen.h"
#include "gui/screens/MiniGameCompleteScreen.h"
#include "gui/screens/NewPlayerScreen.h"
#include "minigames/pipe/PipeConnection.h"
#include "minigames/pipe/PipeElement.h"
#include "platform/window/KeyTable.h"
#include "support/PipeSolution.h"
#include "vantr/lumora/gui/ImageTextPushButton.h"

#include "core/CampaignProgressBase.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

using namespace maintest;
namespace gui = vantr::game::gui;
using vantr::math::Point2;
using vantr::pipe::PipeConnection;

namespace {

// Below the completion notice and away from the host's buttons: a click
// there changes nothing.
constexpr Point2<int> kAside{100, 700};

// The titles' warm white, of the notice and the map alike.
constexpr std::uint32_t kTitle = 0xFFECBE;

// The attic: the second chapter's first level, the pipes its first action.
constexpr char kAttic[] = "1;0";

// The pipe game of the host on top; null under the notice or elsewhere.
PipeConnection* pipes(vantr::game::GameApp& app)
{
    gui::MiniGameScreen* host = top_as<gui::MiniGameScreen>(app);
    return host ? dynamic_cast<PipeConnection*>(&host->mini_game()) : nullptr;
}

// Turns each cell of the solution table to a solving orientation, a
// quarter a click. The pieces start turned at random: each cell gets as
// many clicks as it may need, and one that already lies right (or the
// game once complete) takes its click aside.
InputScript& solve_the_pipes(InputScript& script)
{
    for (const testsupport::PipeSolution& step : testsupport::kPipeSolution) {
        for (int quarter = 0; quarter < 3; ++quarter) {
            auto target = std::make_shared<Point2<int>>(kAside);
            script
                .when("the piece at rest",
                      [step, target](vantr::game::GameApp& app) {
                          PipeConnection* game = pipes(app);
                          if (!game || game->is_complete()) {
                              *target = kAside;
                              return true;
                          }
                          const vantr::pipe::PipeElement& piece = *game->element(step.cell);
                          if (!piece.resting())
                              return false;
                          const bool solved = step.orientations.count(piece.orientation()) > 0;
                          *target = solved ? kAside : testsupport::pipe_cell_centre(step.cell);
                          return true;
                      },
                      1)
                .click_on([target](vantr::game::GameApp&) { return *target; });
        }
    }
    return script;
}

// The map on top with its level buttons in full.
bool map_shown(vantr::game::GameApp& app)
{
    const gui::CampaignScreen* map = top_as<gui::CampaignScreen>(app);
    return map && !map->level_buttons().empty() && map->level_buttons().front()->alpha() == 255.0f;
}

// What the run found when the map came back.
struct Found
{
    Point2<int> attic;              // the middle of the attic's level button
    std::int32_t attic_action = -1; // the attic's next action
};

TEST(MiniGameRuns, TheAtticsPipesSolvedFromTheMainMenuShowTheNoticeAndGoBackToTheMap)
{
    start_afresh();
    // The developer's start: the first chapter passed, the attic begun. The
    // tutor's lesson on the pipes comes once: no second lesson for a long time.
    const AppSettings developer = {{"debug/@cheating", "1"},
                                   {"debug/@start_level_id", kAttic},
                                   {"tutor/@teach_time_interval_min", "1000"}};
    GameCopy copy;
    copy.take_player_files(player_folder(), player_folder_below_app_data());
    copy.set_app_config(developer);
    const std::string demo = copy.file("pipes.dmo");

    Found found;
    InputScript script;
    script.when("the first logo", some_screen, 20)
        .key(platform::VK_SPACE)
        .when("the new player's name", top_is<gui::NewPlayerScreen>())
        .type("Ann")
        .key(platform::VK_RETURN)
        .when("the pipes' lesson", top_is<gui::EmptyScreen>())
        .click_on([](vantr::game::GameApp& app) {
            const gui::EmptyScreen* lesson = top_as<gui::EmptyScreen>(app);
            if (!lesson || lesson->controls().empty())
                return Point2<int>(0, 0);
            const vantr::lumora::Control& ok =
                dynamic_cast<const gui::TutorTooltip&>(*lesson->controls().front()).ok_button();
            return ok.absolute_position() + Point2<int>(ok.dimensions().width / 2, ok.dimensions().height / 2);
        })
        .when("the pipes", [](vantr::game::GameApp& app) { return pipes(app) != nullptr; })
        .move(kAside.x, kAside.y)
        .screenshot();
    solve_the_pipes(script)
        .when("the completion notice", top_is<gui::MiniGameCompleteScreen>())
        .move(kAside.x, kAside.y)
        .screenshot()
        .click_on([](vantr::game::GameApp& app) {
            gui::MiniGameCompleteScreen* notice = top_as<gui::MiniGameCompleteScreen>(app);
            if (!notice)
                return Point2<int>(0, 0);
            const vantr::lumora::Control& button = notice->continue_button();
            const Point2<int> at = button.absolute_position();
            return Point2<int>(at.x + button.dimensions().width / 2, at.y + button.dimensions().height / 2);
        })
        .when("the map", map_shown)
        .when("the attic's place and action",
              [&found](vantr::game::GameApp& app) {
                  gui::CampaignScreen& map = *top_as<gui::CampaignScreen>(app);
                  for (const auto& button : map.level_buttons())
                      if (button->id() == "level_attic")
                          found.attic = button->absolute_position() +
                                        Point2<int>(button->dimensions().width / 2, button->dimensions().height / 2);
                  found.attic_action = map.campaign_progress()->level_action_index(vantr::InternedString(kAttic));
                  return true;
              },
              0)
        .move(kRestX, kRestY)
        .screenshot()
        .key(platform::VK_ESCAPE)
        .when("the menu", top_is<gui::MainMenuScreen>());
    leave(script);

    const RecordedRun run = RecordedRun::record(std::move(script), demo, developer);
    ASSERT_TRUE(run.script_done) << run.failure << "; exit code " << run.exit_code;
    EXPECT_EQ(run.exit_code, 0);
    ASSERT_EQ(run.screenshots.size(), 4u);
    EXPECT_EQ(found.attic_action, 1) << "the pipes done, the hidden objects next";

    // The notice's title over the board, where the pipes were.
    const Screenshot board(run.screenshots[0]);
    const Screenshot notice(run.screenshots[1]);
    EXPECT_FALSE(shows_colour(board, 420, 230, 604, 270, kTitle)) << "no notice over the pipes at first";
    EXPECT_TRUE(shows_colour(notice, 420, 230, 604, 270, kTitle)) << "the notice's title";
    EXPECT_NE(notice.rgb(512, 384), board.rgb(512, 384)) << "the notice over the board's middle";
    // The hidden objects that come next are not in the game yet: the map
    // comes back with the attic's button still open.
    const Screenshot map(run.screenshots[2]);
    EXPECT_TRUE(shows_colour(map, 400, 25, 630, 60, kTitle)) << "the map's title";
    ASSERT_NE(found.attic, Point2<int>(0, 0)) << "the attic's button on the map";
    EXPECT_NE(map.rgb(found.attic.x, found.attic.y), map.rgb(found.attic.x, found.attic.y - 80))
        << "the attic's button over the map's background";
    EXPECT_NE(map.rgb(found.attic.x, found.attic.y), notice.rgb(found.attic.x, found.attic.y));

    expect_same_playback(copy, run, demo);
}

} // namespace
