// The foul of the skin's kind when the error meter runs full: a ghost while
// the level has fouls left, a loss of score that fails the level at 0, a
// hidden pointer that a second foul keeps hidden longer, blots, or nothing.

#include "FoulWorld.h"

#include "core/CampaignBase.h"
#include "core/CampaignProgressBase.h"
#include "gui/app/CursorManager.h"
#include "gui/app/ScreenSystem.h"
#include "gui/level/FoulStart.h"
#include "logic/Mission.h"
#include "logic/ScoreEvent.h"

#include <gtest/gtest.h>

namespace {

using vantr::game::gui::start_foul;
using vantr::game::logic::Mission;

TEST(FoulStart, TheEmptyKindChangesNothing)
{
    foultest::FoulWorld world("type=\"empty\"");
    auto& desktop = *world.desktop;
    // Read before the foul, because the check is that the count stays the same, whatever it starts
    // at.
    const int fouls_left = world.progress().fouls_left(0);
    start_foul(desktop);
    EXPECT_EQ(world.progress().fouls_left(0), fouls_left);
    EXPECT_TRUE(desktop.scene_accepts_clicks);
    EXPECT_EQ(desktop.blot().starts(), 0u);
    EXPECT_FALSE(desktop.hide.running());
    EXPECT_EQ(world.level.game.mission()->status(), Mission::kRunning);
}

TEST(FoulStart, GhostsComeOnlyWhileTheLevelHasFoulsLeft)
{
    foultest::FoulWorld world("type=\"ghosts\"");
    auto& desktop = *world.desktop;
    for (int i = 0; i < 3; ++i)
        desktop.panel_ghosts.push_back(std::make_shared<vantr::game::gui::Ghost>(&desktop, 1.0f));
    // Kept before any foul, since the ghost leaves the panel's list when it moves to the scene.
    const auto last = desktop.panel_ghosts.back();
    // Brings the level down to exactly two fouls, one fewer than the ghosts on the panel, so that
    // the fouls run out first.
    world.progress().subtract_fouls_left(0, world.progress().fouls_left(0) - 2);

    start_foul(desktop);
    ASSERT_EQ(desktop.scene_ghosts.size(), 1u);
    EXPECT_EQ(desktop.scene_ghosts[0], last);  // the panel's last one
    start_foul(desktop);
    // The third foul finds none left: the scene keeps 2 ghosts, the panel keeps 3 - 2 = 1 and the
    // count stays at 0 instead of going negative.
    start_foul(desktop);
    EXPECT_EQ(desktop.scene_ghosts.size(), 2u);
    EXPECT_EQ(desktop.panel_ghosts.size(), 1u);
    EXPECT_EQ(world.progress().fouls_left(0), 0);
}

TEST(FoulStart, AScoreFoulTakesAtMostTheLevelsScoreAndFailsTheLevelAtNothing)
{
    struct Case
    {
        int value;
        int score;
        int left;
        int status;
    };
    // 60 - 50 leaves 10 and the level goes on. A value of 100 takes just the 60 there are, and a
    // value equal to the score also ends at 0, which fails the level.
    const Case cases[] = {
        {50, 60, 10, Mission::kRunning},
        {100, 60, 0, Mission::kFailed},
        {60, 60, 0, Mission::kFailed},
    };
    for (const Case& c : cases) {
        // A new world for each case, so that neither the score nor a failed mission carries over
        // to the next.
        foultest::FoulWorld world("type=\"score\" value=\"" + std::to_string(c.value) + "\"");
        vantr::game::core::CampaignProgressBase& progress = world.progress();
        progress.enter_level(progress.campaign()->level_ids().front());
        progress.inc_score(c.score, vantr::game::logic::level_prize);
        // The expected remainders hold only if the level starts with exactly this score, so a
        // mismatch stops the test here.
        ASSERT_EQ(progress.score(0), c.score);
        start_foul(*world.desktop);
        EXPECT_EQ(progress.score(0), c.left) << c.value;
        EXPECT_EQ(world.level.game.mission()->status(), c.status) << c.value;
    }
}

TEST(FoulStart, ASecondCursorHideWhileHiddenLengthensTheHide)
{
    foultest::FoulWorld world("type=\"cursor_hide\" value=\"2.5\"");
    auto& desktop = *world.desktop;
    vantr::game::CursorManager& cursors = world.app.system->cursor_manager();
    desktop.now = 10.0f;
    start_foul(desktop);
    EXPECT_FALSE(cursors.os_cursor_visible());
    // 10 + 2.5 = 12.5.
    EXPECT_FLOAT_EQ(desktop.hide.hidden_until(), 12.5f);
    desktop.now = 11.0f;
    start_foul(desktop);
    // The second foul adds its 2.5 s to the running end, 12.5 + 2.5 = 15, and not to the current
    // time, which would give 13.5.
    EXPECT_FLOAT_EQ(desktop.hide.hidden_until(), 15.0f);

    // Away from the top the pointer shows; back on top it hides again.
    cursors.set_alpha(40);
    desktop.hide.on_screen_deactivated();
    EXPECT_TRUE(cursors.os_cursor_visible());
    // Deactivating also puts the alpha of 40 back to full, so the pointer is not left faint while
    // the screen is away from the top.
    EXPECT_EQ(cursors.alpha(), 255);
    desktop.hide.on_screen_activated();
    EXPECT_FALSE(cursors.os_cursor_visible());

    desktop.hide.update(14.9f);
    EXPECT_FALSE(cursors.os_cursor_visible());
    // The end itself counts as over: at 14.9 the pointer is still hidden, at 15.0 it shows.
    desktop.hide.update(15.0f);
    EXPECT_TRUE(cursors.os_cursor_visible());
    EXPECT_FALSE(desktop.hide.running());
    // Once the hide has run out, coming back on top must not hide the pointer again.
    desktop.hide.on_screen_activated();
    EXPECT_TRUE(cursors.os_cursor_visible());
}

TEST(FoulStart, ABlotFoulCoversTheSceneAndRefusesItsClicks)
{
    foultest::FoulWorld world("type=\"blot\"");
    // The blot's picture has to be written before the foul starts, so that there are visible
    // pixels to cover the scene with.
    world.write_blot(0, 40, 40);
    auto& desktop = *world.desktop;
    start_foul(desktop);
    // Going through start_foul counts as a start of the blot, the number that its blots and their
    // scale grow with.
    EXPECT_EQ(desktop.blot().starts(), 1u);
    EXPECT_TRUE(desktop.blot().shown());
    EXPECT_FALSE(desktop.scene_accepts_clicks);
}

} // namespace
