// A mini-game end to end: from the main menu straight into the attic's
// pipes as a developer starts a level, the pipes turned to their solution by
// the player's clicks, the completion notice confirmed and the campaign
// shown again; the recording played back by the executable to the same
// update with the same screenshots.

#include "GameCopy.h"
#include "InputScript.h"
#include "MiniGameSeen.h"
#include "PipeSteps.h"
#include "RecordedRun.h"
#include "RecordingChild.h"
#include "RunSteps.h"
#include "Screenshot.h"

#include "gui/minigames/MiniGameScreen.h"
#include "gui/level/GameDesktop.h"
#include "gui/level/GameScreen.h"
#include "gui/menus/MainMenuScreen.h"
#include "gui/menus/MiniGameCompleteScreen.h"
#include "platform/window/KeyTable.h"
#include "lumora/gui/ImageTextPushButton.h"

#include "core/CampaignPlayer.h"
#include "core/CampaignProgressBase.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

using namespace maintest;
namespace gui = vantr::game::gui;
using vantr::math::Point2;

namespace {

// The titles' warm white, of the notice and the map alike.
constexpr std::uint32_t kTitle = 0xFFECBE;

// The attic: the second chapter's first level, the pipes its first action.
constexpr char kAttic[] = "1;0";

// What the run found in the attic's level.
struct Found
{
    std::int32_t attic_action = -1; // the attic's next action
};

TEST(MiniGameRuns, TheAtticsPipesSolvedFromTheMainMenuShowTheNoticeAndStartTheAtticsHiddenObjects)
{
    start_afresh();
    // The developer's start: the first chapter passed, the attic begun. The
    // tutor's lesson on the pipes comes once: no second lesson for a long time.
    const AppSettings developer = developer_start_at(kAttic);
    GameCopy copy;
    developer_copy(copy, developer);
    const std::string demo = copy.file("pipes.dmo");

    Found found;
    const auto pipes = std::make_shared<MiniGameSeen>();
    const auto make_script = [&found, &pipes] {
        InputScript script = first_player_named("Ann");
        close_the_lesson(script, "the pipes' lesson")
            .when("the pipes", [](vantr::game::GameApp& app) { return shown_pipes(app) != nullptr; })
            .move(kPipesAside.x, kPipesAside.y)
            .screenshot()
            .screenshot_on_sight("the pipes solved", pipes_seen_solved(pipes));
        solve_the_pipes(script)
            .when("the completion notice", noting_the_notice(pipes, top_is<gui::MiniGameCompleteScreen>()))
            .move(kPipesAside.x, kPipesAside.y)
            .screenshot()
            .click_on(middle_of<gui::MiniGameCompleteScreen>(
                [](gui::MiniGameCompleteScreen& notice) { return &notice.continue_button(); }))
            .when("the attic's action",
                  [&found](vantr::game::GameApp& app) {
                      if (!level_running(app))
                          return false;
                      vantr::game::core::CampaignPlayer* player = top_as<gui::GameScreen>(app)->desktop().player();
                      if (player && player->progress())
                          found.attic_action = player->progress()->level_action_index(vantr::InternedString(kAttic));
                      return true;
                  },
                  0);
        // A new level has a tutor of its own, whose first lesson comes at once.
        close_the_lesson(script, "the attic's first lesson")
            .when("the attic's hidden objects", level_running)
            .move(kRestX, kRestY)
            .screenshot();
        leave_the_level(script).when("the menu", top_is<gui::MainMenuScreen>());
        leave(script);
        return script;
    };

    RecordingChild drawn_otherwise(make_script, developer);
    const RecordedRun run = RecordedRun::record(make_script(), demo, developer);
    ASSERT_TRUE(run.script_done) << run.failure << "; exit code " << run.exit_code;
    EXPECT_EQ(run.exit_code, 0);
    ASSERT_EQ(run.screenshots.size(), 5u);
    EXPECT_EQ(found.attic_action, 1) << "the pipes done, the hidden objects next";

    // The pipes as the player solved them, then the notice's title over the
    // board, where the pipes were.
    const Screenshot board(run.screenshots[0]);
    const Screenshot solved(run.screenshots[1]);
    const Screenshot notice(run.screenshots[2]);
    expect_seen(*pipes, solved, kDoneText, "pipe");
    EXPECT_FALSE(shows_colour(board, 420, 230, 604, 270, kTitle)) << "no notice over the pipes at first";
    EXPECT_FALSE(shows_colour(solved, 420, 230, 604, 270, kTitle)) << "no notice yet over the pipes solved";
    EXPECT_TRUE(shows_colour(notice, 420, 230, 604, 270, kTitle)) << "the notice's title";
    EXPECT_NE(notice.rgb(512, 384), board.rgb(512, 384)) << "the notice over the board's middle";
    // The attic's hidden objects come next, in place of the notice.
    const Screenshot attic(run.screenshots[3]);
    EXPECT_FALSE(shows_colour(attic, 420, 230, 604, 270, kTitle)) << "the notice gone";
    EXPECT_NE(attic.rgb(512, 384), notice.rgb(512, 384)) << "the attic's scene";

    expect_playbacks_in_both_drawings(copy, run, demo, drawn_otherwise);
}

} // namespace
