// The in-level panel on the hall: its background cut from the scene's
// clicks, the clock catching up, the score, the ghost meter hurrying with
// the error meter, and the tip lamp with its two looks.

#include "PanelFixture.h"

#include "core/CampaignProgressBase.h"
#include "gui/app/CursorManager.h"
#include "gui/level/FoulsPanel.h"
#include "gui/level/GameTipButton.h"
#include "gui/level/Ghost.h"
#include "gui/level/PanelClock.h"
#include "gui/menus/TipBuyScreen.h"
#include "logic/Game.h"
#include "logic/Mission.h"
#include "lumora/gui/Skin.h"

#include <gtest/gtest.h>

namespace leveltest {
namespace {

using namespace vantr::game;

// Checks the clock, the background, the score, the ghost meter and the tip lamp of the level's
// panel. The fixture has already entered the hall and waited for the desktop to be enabled, so a
// test changes the progress or the game, draws, and then reads the panel. The drawing step
// matters: the score text, the lamp's enabled state and the number of ghosts are brought up to
// date there. Time for the panel passes only through the dt given to a draw, which keeps the
// expected clock values exact.
TEST(PanelClockText, HoursMinutesSeconds)
{
    // 3725 = 1 * 3600 + 2 * 60 + 5.
    EXPECT_EQ(gui::PanelClock::format(3725), L"01:02:05");
    EXPECT_EQ(gui::PanelClock::format(425), L"00:07:05");
    EXPECT_EQ(gui::PanelClock::format(0), L"00:00:00");
    // The hours neither wrap at a day nor get cut to two digits.
    EXPECT_EQ(gui::PanelClock::format(360000), L"100:00:00");
}

class PanelOnHall : public PanelFixture
{
};

TEST_F(PanelOnHall, ClockCountsAJumpUpAndShowsADropAtOnce)
{
    gui::PanelClock clock;
    clock.advance(10.0f, 0.033f);
    EXPECT_FLOAT_EQ(clock.displayed(), 10.0f) << "the first frame shows the true time";
    // The target is 50 s ahead, but one real second moves the display by 5 at most: 10 + 5 = 15.
    // The next call adds 2 * 5 and reaches 25.
    clock.advance(60.0f, 1.0f);
    EXPECT_FLOAT_EQ(clock.displayed(), 15.0f) << "5 s of play a real second";
    clock.advance(60.0f, 2.0f);
    EXPECT_FLOAT_EQ(clock.displayed(), 25.0f);
    // A target below the displayed time is not counted down to; the display takes it over in one
    // call.
    clock.advance(10.0f, 0.033f);
    EXPECT_EQ(clock.text(), L"00:00:10");
    // The gap is 2 s and the step could be 5, so the display stops at the target and does not
    // overshoot to 15.
    clock.advance(12.0f, 1.0f);
    EXPECT_FLOAT_EQ(clock.displayed(), 12.0f) << "within reach: the target itself";
}

// The clock reads the time the player's campaign counts for the running
// level, which the level's play adds to every tick.
TEST_F(PanelOnHall, TheClockShowsTheLevelsPlayTimeAndCountsAJumpUp)
{
    run_for(3.0f);
    draw_panel();
    const float counted = progress().level_record(hall().id).time;
    // Makes sure that play was really counted, as otherwise the clock check below could pass on a
    // time of zero.
    ASSERT_GT(counted, 2.5f);
    EXPECT_EQ(panel().clock_text(), gui::PanelClock::format(int(counted)));
    // A ghost's extra time: 5 s of play a real second at most.
    progress().add_time(60.0f);
    // 30 frames of 0.033 s are 0.99 s of real time, so the display may climb by 4.95 s. That is
    // far less than the 60 s added, so the clock is still on its way when it is read.
    draw_panel(30, 0.033f);
    EXPECT_EQ(panel().clock_text(), gui::PanelClock::format(int(counted + 30 * 0.033f * 5.0f)));
}

TEST_F(PanelOnHall, BackgroundHoldsItsOpaquePixelsOnly)
{
    EXPECT_EQ(panel().panel_rect().left, 0);
    EXPECT_EQ(panel().panel_rect().top, 668);
    EXPECT_EQ(panel().panel_rect().right, 1024);
    EXPECT_EQ(panel().panel_rect().bottom, 768);
    struct Case
    {
        int x, y;
        bool opaque;
    };
    // The right edge is exclusive, so column 1024 is already outside, and row 667 lies just above
    // the top at 668. Points outside the panel must answer false as well as transparent ones
    // inside it.
    const Case cases[] = {
        {500, 700, true}, {0, 767, true},
        {-1, 700, false},  // one pixel left of the panel
        {1024, 700, false}, {500, 667, false},
        {0, 668, false},  // the cut corner
    };
    for (const Case& c : cases)
        EXPECT_EQ(panel().is_opaque_at({c.x, c.y}), c.opaque) << c.x << "," << c.y;
}

TEST_F(PanelOnHall, DrawsBackgroundTaskListClockAndScore)
{
    progress().inc_score(70, 0);
    // Starts from an empty picture, so that the alpha of 0 read at the corner shows that the panel
    // left that pixel alone.
    screen_image.Clear();
    // 40 frames give the panel 1.32 s of play before the task pictures are expected at full alpha.
    draw_panel(40);
    EXPECT_EQ(pixel(0, 668) >> 24, 0u) << "the scene shows through the cut corner";
    EXPECT_EQ(pixel(500, 766) >> 24, 255u);
    EXPECT_EQ(panel().task_elements_count(), 3) << "the hall shows three tasks at a time";
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(panel().task_element_alpha(n), 255);
    EXPECT_GT(panel().tasks_box_rect().top, 672) << "the title takes the top of the box";
    EXPECT_EQ(panel().score_text(), L"Score: " + std::to_wstring(progress().score(0)));
    // Eight characters are the length of "00:00:00".
    EXPECT_EQ(panel().clock_text().size(), 8u);
    // Text drawn at the clock and the score: some pixel differs from the wood.
    auto differs = [&](const vantr::math::Box2<int>& box) {
        // Looks 40 pixels to either side of the box's left edge, over the full height of the box,
        // for one pixel whose bits 16 to 23 exceed 200.
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left - 40; x < box.left + 40; ++x)
                if (((pixel(x, y) >> 16) & 0xFF) > 200)
                    return true;
        return false;
    };
    EXPECT_TRUE(differs(panel().time_rect()));
    EXPECT_TRUE(differs(panel().score_rect()));
}

TEST_F(PanelOnHall, FailedMissionScoresZero)
{
    // The score is raised first and seen to be other than zero, so the zero at the end can only
    // come from the failed mission.
    progress().inc_score(70, 0);
    draw_panel();
    EXPECT_NE(panel().score_text(), L"Score: 0");
    desktop().game().mission()->fail();
    draw_panel();
    EXPECT_EQ(panel().score_text(), L"Score: 0");
}

TEST_F(PanelOnHall, ButtonsFollowGhostsAndTheHiddenCursor)
{
    draw_panel();
    auto* tip = panel().tip_button();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->is_visible());
    EXPECT_TRUE(tip->is_enabled());
    // The lamp follows the cursor's state at the next draw, hence a draw after each change.
    // hide_buttons below is checked without one.
    app.system->cursor_manager().hide_os_cursor();
    draw_panel();
    EXPECT_FALSE(tip->is_enabled());
    app.system->cursor_manager().show_os_cursor();
    draw_panel();
    EXPECT_TRUE(tip->is_enabled());
    panel().hide_buttons();
    EXPECT_FALSE(tip->is_visible());
}

TEST_F(PanelOnHall, GhostMeterHoldsTheGhostsLeft)
{
    gui::FoulsPanel meter(desktop());
    ASSERT_TRUE(meter.active());
    EXPECT_EQ(meter.rect().left, 10);
    EXPECT_EQ(meter.rect().bottom, 760);
    // Takes away whatever the level started with, so that exactly 3 are left whatever the starting
    // number.
    progress().subtract_fouls_left(0, progress().fouls_left(0));
    progress().add_fouls_left(0, 3);
    Vorn::Graphics graphics(&screen_image);
    meter.draw(graphics, 0.033f);
    ASSERT_EQ(meter.ghosts().size(), 3u);
    // A bad click raises the error meter: every ghost hurries.
    click_at(20, 20);
    const float error = desktop().game().error_meter().error();
    ASSERT_GT(error, 0.0f);
    // The ghosts learn the new error level when the meter is drawn, not at the click itself.
    meter.draw(graphics, 0.033f);
    for (const auto& ghost : meter.ghosts())
        EXPECT_FLOAT_EQ(ghost->error_level(), error);
    // Kept before the call, because take_ghost removes the last ghost from the meter's list and
    // hands it out.
    const auto last = meter.ghosts().back();
    EXPECT_EQ(meter.take_ghost(), last);
    // The count must drop together with the ghost handed out: 2 left and 2 in the list, so the
    // next draw has nothing to add.
    progress().subtract_fouls_left(0, 1);  // the foul spends it
    meter.draw(graphics, 0.033f);
    EXPECT_EQ(meter.ghosts().size(), 2u) << "a ghost handed out is not made again";
    meter.take_ghost();
    meter.take_ghost();
    // Both remaining ghosts are gone by now; an empty meter hands out null.
    EXPECT_EQ(meter.take_ghost(), nullptr);
}

TEST_F(PanelOnHall, TipLampBuysWhileChargingAndUsesWhenCharged)
{
    gui::GameTipButton& tip = *panel().tip_button();
    logic::Game& game = desktop().game();
    vantr::lumora::Skin& skin = *vantr::lumora::skin();
    ASSERT_TRUE(gui::GameTipButton::tip_buy_enabled());

    // Empties the lamp first, so that the added 0.99 leaves it just short of full.
    game.use_tip();
    game.add_tip_charge(0.99f);
    draw_panel();
    // Drawing chooses the lamp's picture from the charge, so it has to come before image(0) is
    // read.
    tip.draw(nullptr);
    EXPECT_EQ(tip.image(0), skin.find_image("menu/game/interface/tip/buy-normal"));
    app.click(tip);
    tick();
    EXPECT_NE(top<gui::TipBuyScreen>(), nullptr) << "a charging tip is bought";
    // Leaves the buying screen again, so that the second click is made with the level in front.
    app.system->pop_screen();
    tick();

    game.add_tip_charge(1.0f);
    tip.draw(nullptr);
    EXPECT_EQ(tip.image(0), skin.find_image("menu/game/interface/tip/normal"));
    app.click(tip);
    EXPECT_FLOAT_EQ(game.tip_charge(), 0.0f) << "the charged tip is used";
}

TEST_F(PanelOnHall, TipLampTakesClicksOnItsDiscOnly)
{
    gui::GameTipButton& tip = *panel().tip_button();
    draw_panel();
    tip.draw(nullptr);
    const auto at = tip.absolute_position();
    // The lamp's corner is transparent: no press, the tip stays charged.
    move_to(at.x + 1, at.y + 1);
    // The same click is made twice, at (1, 1) and then at (44, 40) from the lamp's position; only
    // the second may empty the charge.
    click_at(at.x + 1, at.y + 1);
    EXPECT_FLOAT_EQ(desktop().game().tip_charge(), 1.0f);
    click_at(at.x + 44, at.y + 40);
    EXPECT_FLOAT_EQ(desktop().game().tip_charge(), 0.0f);
}

} // namespace
} // namespace leveltest
