// The screens that close a completed level on the demo hall, bound to its
// desktop: the table's restart rolls the level back to its start and plays
// it afresh; the closing transition gets the level's last pictures.

#include "LevelSavesFixture.h"

#include "core/CampaignProgressBase.h"
#include "core/LevelLocation.h"
#include "core/SingleSession.h"
#include "framework/graphics/MemoryImage.h"
#include "gui/app/ScreenSystem.h"
#include "gui/app/SessionControllerBase.h"
#include "gui/level/GameDesktop.h"
#include "gui/level/GameScreen.h"
#include "gui/level/LevelEndScreens.h"
#include "gui/menus/ConfirmLevelRestartScreen.h"
#include "gui/menus/LevelCompleteScreen.h"
#include "gui/menus/ScalingGameScreen.h"

#include <gtest/gtest.h>

namespace {

using namespace vantr::game;

class LevelEndScreensTest : public leveltest::LevelSavesFixture
{
};

TEST_F(LevelEndScreensTest, TheTablesRestartPlaysTheLevelAgainFromItsStart)
{
    open_hall();
    const int score_at_start = progress().score(0);
    // Moves the score away from its starting value; without this a restart that rolled nothing
    // back would pass too.
    progress().inc_score(300, 0);
    int continued = 0;
    std::shared_ptr<gui::LevelCompleteScreen> table =
        gui::LevelEndScreens::level_complete(desktop(), [&] { ++continued; });
    ASSERT_TRUE(table->restart_button().is_visible());
    controller->push_modal_screen(table);
    settle();

    // This only opens the question on top of the table; the restart itself waits for the player's
    // confirmation through on_forward.
    table->ask_restart();
    settle();
    auto* question = top<gui::ConfirmLevelRestartScreen>();
    ASSERT_NE(question, nullptr);
    question->on_forward();
    settle_level();

    ASSERT_EQ(app.system->top_screen(), screen.get()) << "the question and the table are gone";
    EXPECT_EQ(progress().score(0), score_at_start);
    EXPECT_TRUE(desktop().is_prepared());
    EXPECT_FALSE(desktop().is_paused());
    // Restarting must not also run the table's continue callback, or the campaign would move on
    // while the level plays again.
    EXPECT_EQ(continued, 0);
}

TEST_F(LevelEndScreensTest, TheClosingTransitionShowsTheSceneAndThePanelAsTheyWere)
{
    open_hall();
    int finished = 0;
    std::shared_ptr<gui::ScalingGameScreen> scaling =
        gui::LevelEndScreens::scaling(desktop(), [&] { ++finished; });
    ASSERT_EQ(scaling->state(), gui::ScalingGameScreen::kPanelLeaving);
    // Ends the transition in one call, without ticking through its states, and must run the
    // callback exactly once.
    scaling->complete();
    EXPECT_EQ(finished, 1);
    const vantr::math::Box2<int>& panel = parts->panel->rect;
    // Both pictures must still be there after the end, and they are checked first because the
    // lines below dereference them. The scene has the size of the whole desktop, the panel that of
    // its own rectangle.
    ASSERT_TRUE(scaling->scene() && scaling->panel());
    EXPECT_EQ(scaling->scene()->GetWidth(), desktop().dimensions().width);
    EXPECT_EQ(scaling->scene()->GetHeight(), desktop().dimensions().height);
    EXPECT_EQ(scaling->panel()->GetWidth(), panel.right - panel.left);
    EXPECT_EQ(scaling->panel()->GetHeight(), panel.bottom - panel.top);
}

} // namespace
