// In a level of pairs a purse fills with every second prize it hears.

#include "level/LevelScreenFixture.h"

#include "core/LevelLocation.h"
#include "core/SingleSession.h"
#include "gui/app/ScreenSystem.h"
#include "gui/app/SessionControllerBase.h"
#include "gui/level/GameDesktop.h"
#include "gui/level/GameScreen.h"
#include "gui/render/PurseRenderer.h"
#include "logic/Game.h"
#include "logic/GameAction.h"
#include "logic/GameActionData_TakeObjScorePrize.h"
#include "logic/GamePacketSender.h"
#include "logic/TaskListType.h"

#include <gtest/gtest.h>

namespace scenetest {
namespace {

using namespace vantr::game;

// Opens a level of pairs on a game screen and announces prizes to it through the session's packet
// sender, as the game does when an object is taken. A PurseRenderer made for the desktop hears
// these actions, and the test reads its amount and fill after each one. The level has to be loaded
// before a purse is made, which SetUp sees to by waiting for it.
class PairsPurse : public leveltest::LevelScreenFixture
{
protected:
    void SetUp() override
    {
        LevelScreenFixture::SetUp();
        static const core::LevelLocation attic(vantr::InternedString("1;0"), "attic");
        screen = std::make_shared<gui::GameScreen>(app.system.get(), attic);
        controller->push_screen(screen);
        tick();
        wait_for_level();
    }

    // The prize as the desktop announces it; whether it still asks for a purse.
    bool announce(int prize)
    {
        auto data = std::make_shared<logic::GameActionData_TakeObjScorePrize>();
        data->prize = prize;
        logic::GameAction action(10, data);
        desktop().session().packets_sender().send(action);
        // The listeners have run by the time send returns, so their answer can be read at once
        // from the data the action shares.
        return data->flag;
    }
};

TEST_F(PairsPurse, TheFirstPrizeHeardAddsNothingTheSecondFillsThePurse)
{
    ASSERT_EQ(desktop().game().play_mode(), int(logic::TaskListType::pairs));
    auto purse = std::make_shared<gui::PurseRenderer>(desktop(), 10);
    purse->update(0.3f);
    // Taken as the baseline, so the test does not depend on the amount the purse starts with.
    const int left = purse->amount();
    EXPECT_FALSE(announce(4)) << "taken by the purse all the same";
    EXPECT_EQ(purse->amount(), left);
    EXPECT_FALSE(announce(4));
    // Two prizes of 4 were announced but the amount grows by 4 and not 8: a pair counts once, when
    // its second prize is heard.
    EXPECT_EQ(purse->amount(), left + 4);
    EXPECT_FLOAT_EQ(purse->fill(), 1);
}

} // namespace
} // namespace scenetest
