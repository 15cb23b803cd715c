// The tip purchase dialog on the demo data: it pays from the running
// level's score and fills the tip charge, never past full, and pays
// nothing when the score falls short, whichever way it is answered.

#include "LoggedInFixture.h"

#include "core/CampaignBase.h"
#include "core/CampaignProgressBase.h"
#include "gui/app/ScreenSystem.h"
#include "gui/menus/TipBuyScreen.h"
#include "logic/Game.h"
#include "logic/ScoreEvent.h"
#include "platform/window/KeyTable.h"
#include "lumora/gui/ImageTextPushButton.h"

#include <gtest/gtest.h>

#include <string>

using namespace vantr::game;

namespace {

class TipBuy : public trophytest::LoggedInFixture
{
protected:
    void SetUp() override
    {
        LoggedInFixture::SetUp();
        // The score that pays for tips belongs to a level, so one has to be entered before any
        // test sets or reads it.
        progress().enter_level(scene("hall").first);
    }

    int level_score() { return progress().score(logic::level_prize); }
    // Progress takes changes, not totals, so the difference is added: going from 50 to 30 adds
    // -20.
    void set_level_score(int value) { progress().inc_score(value - level_score(), logic::level_prize); }

    // A game of the test's own, whose number source returns 1 each time, so its results do not
    // vary between runs.
    logic::Game game{[] { return 1u; }};
};

} // namespace

TEST_F(TipBuy, ThePriceIsPaidFromTheLevelsScoreAndTheChargeStopsAtFull)
{
    struct Case
    {
        int score_over_price;
        float charge;
        bool ok_enabled;
        bool paid;
    };
    const int price = game.tip_cost();
    ASSERT_GT(price, 0);
    // The first two cases cover the price and leave 0 and 25 points; the charge ends at 1.0 from
    // 0.4 as well as from 0.0. The third is one point short and keeps both score and charge.
    for (const Case& c : {Case{0, 0.4f, true, true}, Case{25, 0.0f, true, true}, Case{-1, 0.4f, false, false}}) {
        set_level_score(price + c.score_over_price);
        // The charge also changes by differences, which clears what the previous case left.
        game.add_tip_charge(c.charge - game.tip_charge());
        gui::TipBuyScreen dialog(app.system.get(), &game, &player());
        show_modal(dialog);
        EXPECT_EQ(dialog.text_spot().text(),
                  L"A tip costs " + std::to_wstring(price) + L" points of this room's score. Buy one?");
        EXPECT_EQ(dialog.ok_button().is_enabled(), c.ok_enabled) << c.score_over_price;
        key(platform::VK_RETURN);  // Enter answers even with OK disabled
        tick();
        EXPECT_FALSE(dialog.is_top());
        EXPECT_EQ(level_score(), c.paid ? c.score_over_price : price + c.score_over_price) << c.score_over_price;
        EXPECT_FLOAT_EQ(game.tip_charge(), c.paid ? 1.0f : c.charge) << c.score_over_price;
    }
}

TEST_F(TipBuy, CancelPaysNothing)
{
    // The score covers the price exactly, so it is the Cancel button and not a lack of points that
    // prevents the payment.
    set_level_score(game.tip_cost());
    game.add_tip_charge(-game.tip_charge());
    gui::TipBuyScreen dialog(app.system.get(), &game, &player());
    show_modal(dialog);
    click(*dialog.cancel_button());
    tick();
    EXPECT_FALSE(dialog.is_top());
    EXPECT_EQ(level_score(), game.tip_cost());
    EXPECT_FLOAT_EQ(game.tip_charge(), 0.0f);
}
