// The trophy room as the game builds it: its placed trophies are drawn by
// trophy appearances.

#include "LoggedInFixture.h"

#include "core/CampaignPlayer.h"
#include "core/CampaignProgressBase.h"
#include "gui/app/ScreenFactories.h"
#include "gui/app/ScreenSystem.h"
#include "gui/app/SessionControllerBase.h"
#include "gui/menus/BuyInterface.h"
#include "gui/menus/TrophyScreen.h"
#include "gui/render/TrophyAppearRenderer.h"
#include "logic/ScoreEvent.h"

#include <gtest/gtest.h>

namespace {

using namespace vantr::game;
using gui::TrophyAppearRenderer;
using gui::TrophyScreen;

// Adds nothing to the fixture; it gives these tests their suite name. Unlike a test that supplies
// its own renderers, the room here comes from the factory with the game's.
class TrophyAppear : public trophytest::LoggedInFixture
{
};

TEST_F(TrophyAppear, ABoughtTrophyFadesInWhileThePlacedOnesStandAtFullOpacity)
{
    auto screen = gui::create_trophy_screen(app.system.get(), TrophyScreen::kPlayMode, false);
    auto* room = dynamic_cast<TrophyScreen*>(screen.get());
    ASSERT_TRUE(room);
    controller->push_screen(screen);
    tick();
    ASSERT_EQ(room->renderers().size(), 1u) << "the free bust";
    auto* bust = dynamic_cast<TrophyAppearRenderer*>(room->renderers()[0].get());
    ASSERT_TRUE(bust);
    EXPECT_FLOAT_EQ(bust->alpha(), 255);

    const auto vase = room->buy_interface().slot(1).trophies[0];
    // Grants the price first, since the room turns down a purchase that the points do not cover.
    progress().inc_score(vase.price, logic::level_prize);
    room->buy_trophy(vase, true);
    ASSERT_EQ(room->renderers().size(), 2u);
    auto* bought = dynamic_cast<TrophyAppearRenderer*>(room->renderers()[1].get());
    ASSERT_TRUE(bought);
    EXPECT_FLOAT_EQ(bought->alpha(), 0);
    // Updated directly instead of by a tick, so that exactly half a second passes: 0.5 of the full
    // 255 is 127.5.
    bought->update(0.5f);
    EXPECT_FLOAT_EQ(bought->alpha(), 127.5f);
}

} // namespace
