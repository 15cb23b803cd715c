// The hidden-object scene's screen on the demo hall: the first tick only
// prepares, the break menu and the pause screen hold the level paused once
// each, focus loss pauses only from the top, the mission-failed notice, the
// level's own music and the stop of level loading when the screen goes.

#include "LevelScreenFixture.h"

#include "core/LevelLocation.h"
#include "gui/app/LevelActionScreens.h"
#include "gui/app/ScreenFactories.h"
#include "gui/app/ScreenSystem.h"
#include "gui/app/SessionControllerBase.h"
#include "gui/level/GameDesktop.h"
#include "gui/level/GameScreen.h"
#include "gui/menus/GameBreakScreen.h"
#include "gui/menus/GamePauseScreen.h"
#include "gui/menus/MissionFailedScreen.h"
#include "gui/menus/OptionsScreen.h"
#include "logic/Game.h"
#include "logic/GamePacketClient.h"
#include "logic/LevelMarking.h"

#include <gtest/gtest.h>

namespace {

using namespace vantr::game;
using leveltest::LevelScreenFixture;

class GameScreenTest : public LevelScreenFixture
{
protected:
    // Gives null both when no screen is up and when the top one is of another type, so the same
    // call can check that a screen is there or that it is not.
    template <class Screen>
    Screen* on_top() const
    {
        return dynamic_cast<Screen*>(app.system->top_screen());
    }
};

TEST_F(GameScreenTest, TheFirstTickOnlyPreparesTheLevel)
{
    screen = std::make_shared<gui::GameScreen>(app.system.get(), hall());
    controller->push_screen(screen);
    // A single tick prepares the level and makes the tutor but adds nothing to the play time, so
    // comparing with exactly zero is right.
    tick();
    EXPECT_TRUE(desktop().is_prepared());
    EXPECT_EQ(desktop().play_time(), 0.0f);
    EXPECT_NE(desktop().tutor(), nullptr);
    wait_for_level();
    tick(3);
    EXPECT_GT(desktop().play_time(), 0.0f) << "the level runs once its loading screen is gone";
}

TEST_F(GameScreenTest, TheBreakMenuPausesOnceAndContinueResumes)
{
    start_hall();
    screen->show_break_menu();
    tick();
    // The second request arrives while the menu is already open. If it added a pause of its own,
    // the single step back below would leave the level paused.
    screen->show_break_menu();
    tick();
    ASSERT_NE(on_top<gui::GameBreakScreen>(), nullptr);
    EXPECT_TRUE(desktop().is_paused());
    // Five ticks must add nothing at all to the play time, so the two floats are compared exactly.
    const float paused_at = desktop().play_time();
    tick(5);
    EXPECT_EQ(desktop().play_time(), paused_at);
    on_top<gui::GameBreakScreen>()->on_back();
    tick();
    EXPECT_EQ(app.system->top_screen(), screen.get());
    EXPECT_FALSE(desktop().is_paused()) << "a second request added no pause of its own";
}

TEST_F(GameScreenTest, OptionsFromTheBreakMenuKeepTheLevelPausedUntilClosed)
{
    start_hall();
    screen->show_break_menu();
    settle();
    // Button 1 leads to the options; the level must stay paused although the break menu is no
    // longer the top screen.
    click(on_top<gui::GameBreakScreen>()->button(1));
    tick(2);
    ASSERT_NE(on_top<gui::OptionsScreen>(), nullptr);
    EXPECT_TRUE(desktop().is_paused());
    // Focus is lost while the options are on top, not the level, so no pause screen may appear.
    app.system->set_inactive(true);
    tick(2);
    EXPECT_EQ(on_top<gui::GamePauseScreen>(), nullptr) << "no pause screen over the options";
    app.system->set_inactive(false);
}

TEST_F(GameScreenTest, FocusLossPausesOnlyFromTheTop)
{
    start_hall();
    app.system->set_inactive(true);
    tick(2);
    ASSERT_NE(on_top<gui::GamePauseScreen>(), nullptr);
    EXPECT_TRUE(desktop().is_paused());
    app.system->set_inactive(false);
    // Asks for the pause screen again while it is up. One click then has to resume the level,
    // which it could not do if pauses were counted twice.
    screen->show_pause_screen();
    settle();
    click_at(500, 300);
    tick(2);
    EXPECT_EQ(app.system->top_screen(), screen.get());
    EXPECT_FALSE(desktop().is_paused()) << "a request while paused added no pause of its own";
}

TEST_F(GameScreenTest, FocusLossUnderTheBreakMenuOpensNoPauseScreen)
{
    start_hall();
    screen->show_break_menu();
    tick();
    // The level is already held by the break menu here. Losing focus must neither cover the menu
    // nor add a pause, so one step back is enough to resume.
    app.system->set_inactive(true);
    tick(2);
    EXPECT_NE(on_top<gui::GameBreakScreen>(), nullptr);
    app.system->set_inactive(false);
    tick();
    on_top<gui::GameBreakScreen>()->on_back();
    tick();
    EXPECT_FALSE(desktop().is_paused());
}

TEST_F(GameScreenTest, ExitFromTheBreakMenuLeavesTheLevelAndItsScreen)
{
    start_hall();
    screen->show_break_menu();
    settle();
    // Button 2 is the exit: the desktop gives up its prepared level and the screen closes itself.
    click(on_top<gui::GameBreakScreen>()->button(2));
    tick(2);
    EXPECT_FALSE(desktop().is_prepared());
    EXPECT_NE(app.system->top_screen(), screen.get());
    EXPECT_TRUE(screen->closed());
}

TEST_F(GameScreenTest, AFailedMissionShowsItsNoticeAndRestartLeaves)
{
    int failed = 0;
    start_hall();
    screen->set_on_level_failed([&] { ++failed; });
    // The first call returns the desktop's failure callback and the second pair of parentheses
    // runs it, so the failure needs no played level. The screen must pass it on to its own
    // callback once, show the notice and pause.
    desktop().on_level_failed()();
    tick();
    ASSERT_NE(on_top<gui::MissionFailedScreen>(), nullptr);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(desktop().is_paused());
    settle();
    // Restart here means leaving: the level is no longer prepared and this screen is closed, so a
    // new start is up to whoever owns the screen.
    click(on_top<gui::MissionFailedScreen>()->restart_button());
    tick(2);
    EXPECT_FALSE(desktop().is_prepared());
    EXPECT_TRUE(screen->closed());
}

TEST_F(GameScreenTest, TheLevelPlaysItsOwnMusicWhenTheSkinNamesNone)
{
    start_hall();
    tick();
    // Comparing with the level's marking alone would also pass if both paths were empty, hence the
    // check against the actual path.
    EXPECT_EQ(screen->playlist(), desktop().game().level_marking().music_path());
    EXPECT_EQ(screen->playlist(), "data/music/hall.txt");
}

TEST_F(GameScreenTest, ItsEndStopsLevelLoading)
{
    int stops = 0;
    logic::GamePacketClient client(&session().packets_sender());
    // Connected before the screen is made, so a stop sent too early, during construction, would be
    // counted as well and break the expected total of one.
    client.connect(36, [&](logic::GameAction&) { ++stops; });
    screen = std::make_shared<gui::GameScreen>(app.system.get(), hall());
    // The screen was never pushed onto the controller, so dropping this pointer ends it without
    // any tick or closing in between.
    screen.reset();
    EXPECT_EQ(stops, 1);
}

TEST_F(GameScreenTest, TheLevelScreenIsBuiltWithTheTestsPartsOrTheGamesOwn)
{
    int won = 0;
    // Only the first of the four callbacks is set, the one for a completed level; the others stay
    // empty and must not be needed to build the screen.
    gui::LevelActionScreens::LevelCallbacks callbacks{[&] { ++won; }, {}, {}, {}};
    auto built = gui::LevelActionScreens::standard().level(app.system.get(), hall(), callbacks);
    auto* level = dynamic_cast<gui::GameScreen*>(built.get());
    ASSERT_NE(level, nullptr);
    level->desktop().on_level_complete()();
    EXPECT_EQ(won, 1);
    built.reset();

    // With the test's parts gone, both ways of making the screen must still return one, now built
    // from the game's own parts.
    parts.reset();
    EXPECT_NE(gui::LevelActionScreens::standard().level(app.system.get(), hall(), callbacks), nullptr);
    EXPECT_NE(gui::create_game_screen(app.system.get(), hall()), nullptr);
}

} // namespace
