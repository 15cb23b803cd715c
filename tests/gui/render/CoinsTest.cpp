// Coins, the purse that releases them and what holds the level's end back.

#include "SceneEffectsFixture.h"

#include "core/SingleSession.h"
#include "gui/level/GameDesktop.h"
#include "gui/render/CoinRenderer.h"
#include "gui/render/ExplosionRenderer.h"
#include "gui/render/PurseRenderer.h"
#include "gui/render/TakeObjRenderer.h"
#include "gui/render/TextRenderer.h"
#include "gui/render/TooltipRenderer.h"
#include "logic/GameAction.h"
#include "logic/GameActionCreateTooltip.h"
#include "logic/GameActionData_TakeObjScorePrize.h"
#include "logic/GamePacketSender.h"
#include "logic/PlacePosition.h"

#include <gtest/gtest.h>

#include <functional>

namespace scenetest {
namespace {

using namespace vantr::game;
using namespace vantr::game::gui;

class Coins : public SceneEffects
{
protected:
    void SetUp() override
    {
        SceneEffects::SetUp();
        move_to(500, 300);
    }

    // The renderers of type T the desktop holds, in list order.
    template <class T>
    std::vector<std::shared_ptr<T>> listed() const
    {
        // The pointers are shared, so the renderers stay alive as long as the result is kept, even
        // after the desktop drops them.
        std::vector<std::shared_ptr<T>> found;
        for (const auto& renderer : desktop().renderers())
            if (auto typed = std::dynamic_pointer_cast<T>(renderer))
                found.push_back(typed);
        return found;
    }

    // The receiver may write an answer into data, so a caller that wants to read it keeps its own
    // pointer.
    void send(int id, std::shared_ptr<logic::GameActionData> data = nullptr)
    {
        logic::GameAction action(id, std::move(data));
        desktop().session().packets_sender().send(action);
    }

    // Moves this one renderer by hand and leaves the rest of the scene still. The cap of 1000
    // steps, 20 seconds, lets a renderer that does not finish fail a later check instead of
    // hanging the test.
    static void fly(BasicRenderer& renderer)
    {
        for (int i = 0; i < 1000 && !renderer.finished(); ++i)
            renderer.update(0.02f);
    }
};

TEST_F(Coins, ACoinCreditsOnArrivalWithAHeldPopUpAndABurst)
{
    auto coin = std::make_shared<CoinRenderer>(desktop(), 25);
    EXPECT_EQ(coin->plane, -20000);
    EXPECT_EQ(coin->level, 610000000);
    const auto [first, last] = coin->curves().range();
    EXPECT_EQ(coin->emissions().size(), std::size_t((last - first) * 24)) << "24 trail stars a second of curve";
    // The coin was not added to the desktop here: it holds the level's end back simply by
    // existing.
    EXPECT_FALSE(level_may_end());

    const int before = points();
    fly(*coin);
    ASSERT_TRUE(coin->finished());
    EXPECT_EQ(points(), before) << "credited as it goes, not before";
    // Arriving is not enough: the value is credited, and the pop-up and the burst appear, when the
    // coin is destroyed. Another holder of the pointer would delay that.
    coin.reset();
    EXPECT_EQ(points(), before + 25);
    ASSERT_EQ(listed<TextRenderer>().size(), 1u);
    ASSERT_EQ(listed<ExplosionRenderer>().size(), 1u);
    // The pop-up holds the level's end back until it is gone.
    EXPECT_FALSE(level_may_end());
    // Both effects are flown to their end, and the frame drawn next lets the desktop drop them.
    // The lists are temporaries, so they keep nothing alive by then.
    fly(*listed<TextRenderer>()[0]);
    fly(*listed<ExplosionRenderer>()[0]);
    draw_frame();
    EXPECT_TRUE(level_may_end());
}

TEST_F(Coins, OnTheSceneACoinArrivesWithThePlayAndLeavesItsPopUpBehind)
{
    const int before = points();
    // No pointer is kept here, so the coin is destroyed, and credited, once the desktop drops it.
    // 60 frames of 0.05 give it three seconds of play.
    desktop().add_renderer(std::make_shared<CoinRenderer>(desktop(), 6));
    for (int frame = 0; frame < 60; ++frame) {
        run_for(0.05f);
        draw_frame();
    }
    EXPECT_TRUE(listed<CoinRenderer>().empty());
    EXPECT_EQ(points(), before + 6);
    EXPECT_EQ(listed<TextRenderer>().size(), 1u);
}

TEST_F(Coins, AClosedLevelTakesAFlyingCoinsValueAtOnceAndTheCoinEndsQuietly)
{
    auto coin = std::make_shared<CoinRenderer>(desktop(), 9);
    coin->update(0.05f);
    const int before = points();
    // The message reaches the coin although the test did not add it to the desktop. The coin hands
    // over its 9 at once and is left with 0, so its later end credits nothing and shows nothing.
    send(37);
    EXPECT_EQ(points(), before + 9);
    EXPECT_EQ(coin->value(), 0);
    fly(*coin);
    coin.reset();
    EXPECT_EQ(points(), before + 9);
    EXPECT_TRUE(listed<TextRenderer>().empty());
    EXPECT_TRUE(listed<ExplosionRenderer>().empty());
}

TEST_F(Coins, APurseOfTwelveReleasesFiveCoinsOfTwoTwoTwoThreeThree)
{
    auto purse = std::make_shared<PurseRenderer>(desktop(), 12);
    EXPECT_EQ(listed<TextRenderer>().size(), 1u) << "the prize's score shows";
    EXPECT_FALSE(level_may_end());
    fly(*purse);
    std::vector<int> values;
    for (const auto& coin : listed<CoinRenderer>())
        values.push_back(coin->value());
    // The values fit dividing what is left by the coins still to come: 12 / 5 = 2, 10 / 4 = 2, 8 /
    // 3 = 2, 6 / 2 = 3, 3 / 1 = 3, so nothing is lost to rounding. The coins are still listed
    // because only the purse was moved.
    EXPECT_EQ(values, (std::vector<int>{2, 2, 2, 3, 3}));
    EXPECT_EQ(purse->amount(), 0);
}

TEST_F(Coins, ALivingPurseTakesTheNextPrizeAndALevelClosedUnderItCreditsTheRest)
{
    auto purse = std::make_shared<PurseRenderer>(desktop(), 10);
    purse->update(0.3f);
    ASSERT_LT(purse->coins_left(), 5u);
    const int left = purse->amount();

    auto prize = std::make_shared<logic::GameActionData_TakeObjScorePrize>();
    prize->prize = 7;
    send(10, prize);
    EXPECT_FALSE(prize->flag) << "no second purse is made";
    EXPECT_FLOAT_EQ(purse->fill(), 1);
    // The prize starts the count again: five coins for the new total, not only for the 7.
    EXPECT_EQ(purse->coins_left(), 5u);
    EXPECT_EQ(purse->amount(), left + 7);
    EXPECT_EQ(listed<TextRenderer>().size(), 2u);

    // The closing level takes what the purse holds and what its coins carry.
    const int before = points();
    // No coin has been moved, so all of 10 + 7 is still outstanding, in the purse or in its coins:
    // with one coin of 2 out, that is 15 + 2.
    send(37);
    EXPECT_EQ(points(), before + 17);
    EXPECT_EQ(purse->amount(), 0);
    fly(*purse);
    purse.reset();
    for (const auto& coin : listed<CoinRenderer>())
        EXPECT_EQ(coin->value(), 0);
    EXPECT_EQ(points(), before + 17);
}

TEST_F(Coins, TheLevelEndWaitsForExactlyTheRenderersThatCarryScoreOrAskToBeSeen)
{
    const auto image = boxed_image(20, 20, {0, 0, 20, 20});
    logic::GameActionCreateTooltip tooltip;
    tooltip.skin = "menu/game/objs/tooltip";
    tooltip.text = "menu/tips/painting";
    struct Case
    {
        const char* name;
        // Called only when the case's turn comes: if all seven renderers existed together, the
        // holding ones would hide what the others do.
        std::function<std::shared_ptr<BasicRenderer>()> make;
        bool holds;
    };
    const std::vector<Case> cases = {
        {"coin", [&] { return std::make_shared<CoinRenderer>(desktop(), 1); }, true},
        {"purse", [&] { return std::make_shared<PurseRenderer>(desktop(), 1); }, true},
        {"explosion", [&] { return make_explosion(desktop(), {10, 10}, "menu/game/CoinRenderer/explosion"); }, true},
        {"take effect",
         [&] {
             return make_take_obj_effect(desktop(), image, {{0, 0}, {0, 0, 20, 20}}, {100, 100},
                                         logic::PlacePosition{0, 0, {100, 100}, 1, true});
         },
         true},
        {"held text",
         [&] {
             auto text = std::make_shared<TextRenderer>(desktop(), std::vector<std::wstring>{L"x"},
                                                        vantr::math::Point2<float>{}, nullptr, 0, 0, 0, 255);
             text->set_lets_level_end(false);
             return text;
         },
         true},
        {"text", [&] {
             return std::make_shared<TextRenderer>(desktop(), std::vector<std::wstring>{L"x"},
                                                   vantr::math::Point2<float>{}, nullptr, 0, 0, 0, 255);
         }, false},
        {"tooltip", [&] { return std::make_shared<TooltipRenderer>(desktop(), tooltip); }, false},
    };
    for (const Case& c : cases) {
        auto renderer = c.make();
        EXPECT_EQ(level_may_end(), !c.holds) << c.name;
        renderer.reset();
        // A purse leaves its pop-up score behind.
        for (const auto& text : listed<TextRenderer>())
            fly(*text);
        // The pop-ups have been run to their end and this frame clears them, so that nothing of
        // one case is left to hold back the next.
        draw_frame();
        EXPECT_TRUE(level_may_end()) << c.name << " gone";
    }
}

} // namespace
} // namespace scenetest
