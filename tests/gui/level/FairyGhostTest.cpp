// The fairy and the ghost over the demo hall: a click 69 whole pixels from
// the fairy catches it, 70 misses; a caught fairy flies to the tip button
// and credits a part of a tip charge as it goes, one that leaves uncaught
// credits nothing. A ghost is hit only on its visible pixels, dies of ten
// default hits, hurries after a hit, runs the level clock three times as
// fast while it lives and slides its life bar in and out.

#include "LevelScreenFixture.h"

#include "core/CampaignProgressBase.h"
#include "core/SingleSession.h"
#include "gui/render/FairyRenderer.h"
#include "gui/level/GameDesktop.h"
#include "gui/level/Ghost.h"
#include "gui/render/GhostRenderer.h"
#include "logic/Game.h"
#include "logic/GameAction.h"
#include "logic/GameActionData_OnClick.h"
#include "logic/GamePacketSender.h"
#include "menus/DemoDataApp.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace vantr::game;
using vantr::math::Point2;

class FairyGhost : public leveltest::LevelScreenFixture
{
protected:
    void SetUp() override
    {
        LevelScreenFixture::SetUp();
        start_hall();
        desktop().game().add_tip_charge(-1.0f);
    }

    // Action 24 as the desktop sends it for a press on the scene; whether
    // the click is still unclaimed afterwards.
    bool click_scene(int x, int y)
    {
        move_to(x, y);
        auto click = std::make_shared<logic::GameActionData_OnClick>();
        logic::GameAction action(24, click);
        session().packets_sender().send(action);
        return click->unclaimed;
    }

    // A fairy wandering well inside the scene.
    std::shared_ptr<gui::FairyRenderer> wandering_fairy()
    {
        auto fairy = std::make_shared<gui::FairyRenderer>(desktop());
        for (int i = 0; i < 100; ++i)
            fairy->update(0.1f);
        return fairy;
    }

    std::shared_ptr<gui::GhostRenderer> make_ghost()
    {
        return std::make_shared<gui::GhostRenderer>(desktop(), std::make_shared<gui::Ghost>(&desktop(), 0.0f));
    }

    // The screen point of the ghost image's pixel (column, row).
    static Point2<int> ghost_pixel(const gui::GhostRenderer& ghost, int column, int row)
    {
        const auto& image = ghost.ghost()->image();
        return {int(ghost.ghost()->position().x) - image->GetCelWidth() / 2 + column,
                int(ghost.ghost()->position().y) - image->GetCelHeight() / 2 + row};
    }

    static void hit(gui::GhostRenderer& ghost, int times)
    {
        const auto& image = ghost.ghost()->image();
        for (int i = 0; i < times; ++i)
            ghost.on_click(ghost_pixel(ghost, image->GetCelWidth() / 2, image->GetCelHeight() / 2));
    }
};

TEST_F(FairyGhost, AClickWithin69WholePixelsCatchesTheFairy)
{
    struct Case
    {
        int dx, dy;
        bool caught;
    };
    const Case cases[] = {{69, 0, true}, {70, 0, false}, {0, 69, true}, {49, 49, true}, {50, 50, false}};
    for (const Case& c : cases) {
        const auto fairy = wandering_fairy();
        const Point2<float> centre = fairy->position();
        // Towards the middle of the screen, so that the pointer stays on it.
        const int x = int(centre.x) + (centre.x > 512.0f ? -c.dx : c.dx);
        const int y = int(centre.y) + (centre.y > 384.0f ? -c.dy : c.dy);
        EXPECT_EQ(click_scene(x, y), !c.caught) << c.dx << ", " << c.dy;
        EXPECT_EQ(fairy->caught(), c.caught) << c.dx << ", " << c.dy;
    }
}

TEST_F(FairyGhost, ACaughtFairyFliesToTheTipButtonAndCreditsAPartOfATipOneThatLeavesNothing)
{
    menutest::DemoDataApp::configure("fairy/@disappear_interval_min", "1");
    menutest::DemoDataApp::configure("fairy/@disappear_interval_max", "1");
    auto caught = wandering_fairy();
    // Far enough from the other that the click catches only the one.
    auto uncaught = wandering_fairy();
    const auto apart = [&] {
        return std::hypot(uncaught->position().x - caught->position().x,
                          uncaught->position().y - caught->position().y);
    };
    for (int i = 0; i < 50 && apart() < 200.0f; ++i)
        uncaught = wandering_fairy();
    ASSERT_GE(apart(), 200.0f);
    run_for(1.5f);
    ASSERT_GE(desktop().play_time(), caught->disappear_time());

    // Due to leave, but caught before it set off.
    const Point2<float> at = caught->position();
    EXPECT_FALSE(click_scene(int(at.x), int(at.y)));
    for (int i = 0; i < 400 && !(caught->finished() && uncaught->finished()); ++i) {
        caught->update(0.05f);
        uncaught->update(0.05f);
    }
    ASSERT_TRUE(caught->finished());
    EXPECT_EQ(caught->position(), (Point2<float>{930.0f, 720.0f})) << "the test panel's tip button's centre";
    ASSERT_TRUE(uncaught->finished());
    const Point2<float> gone = uncaught->position();
    EXPECT_TRUE(gone.x < 0.0f || gone.x > 1024.0f || gone.y < 0.0f || gone.y > 768.0f);

    // The charge also restores with play time: only the difference counts.
    const float charge = desktop().game().tip_charge();
    uncaught.reset();
    EXPECT_EQ(desktop().game().tip_charge(), charge);
    caught.reset();
    EXPECT_FLOAT_EQ(desktop().game().tip_charge(), charge + 0.25f);
}

TEST_F(FairyGhost, TheGhostIsHitOnlyOnItsVisiblePixels)
{
    const auto ghost = make_ghost();
    EXPECT_FALSE(desktop().scene_accepts_clicks());
    ASSERT_TRUE(ghost->ghost()->image());
    EXPECT_FALSE(ghost->hit_test(ghost_pixel(*ghost, 0, 0))) << "a transparent corner of its cel";
    ghost->on_click(ghost_pixel(*ghost, 0, 0));
    EXPECT_EQ(ghost->life(), 1.0f);
    EXPECT_TRUE(ghost->hit_test(ghost_pixel(*ghost, 64, 90)));
    EXPECT_FALSE(ghost->hit_test(ghost_pixel(*ghost, -1, 90)));
    EXPECT_FALSE(ghost->hit_test(ghost_pixel(*ghost, 128, 90)));
}

TEST_F(FairyGhost, TenDefaultHitsKillTheGhostAndTheSceneTakesClicksOnceItIsGone)
{
    auto ghost = make_ghost();
    hit(*ghost, 9);
    EXPECT_NEAR(ghost->life(), 1.0f - 9 * 0.1001f, 1e-5f);
    EXPECT_TRUE(ghost->takes_clicks());
    hit(*ghost, 1);
    EXPECT_EQ(ghost->life(), 0.0f);
    EXPECT_FALSE(ghost->takes_clicks());
    EXPECT_EQ(desktop().last_ghost_hit(), desktop().play_time());
    for (int i = 0; i < 100 && !ghost->finished(); ++i)
        ghost->update(0.05f);
    EXPECT_TRUE(ghost->finished()) << "faded away";
    EXPECT_FALSE(desktop().scene_accepts_clicks());
    ghost.reset();
    EXPECT_TRUE(desktop().scene_accepts_clicks());
}

TEST_F(FairyGhost, AHitGhostHurriesForASecondAndTheClockRunsFasterWhileItLives)
{
    const auto ghost = make_ghost();
    const float time_before = progress().total_time();
    hit(*ghost, 1);
    struct Step
    {
        float at;
        float factor;
    };
    // Up in half a second, held for a second, down in half a second.
    const Step steps[] = {{0.25f, 1.5f}, {0.5f, 2.0f}, {1.0f, 2.0f}, {1.45f, 2.0f},
                          {1.75f, 1.5f}, {2.0f, 1.0f}, {10.0f, 1.0f}};
    float now = 0.0f;
    for (const Step& step : steps) {
        while (now < step.at - 1e-4f) {
            ghost->update(0.05f);
            now += 0.05f;
        }
        EXPECT_NEAR(ghost->speed_factor(), step.factor, 0.051f) << step.at;
    }
    EXPECT_NEAR(progress().total_time() - time_before, 20.0f, 0.01f) << "ten seconds at three times the pace";
}

TEST_F(FairyGhost, TheLifeBarSlidesInWhileTheGhostLivesAndOutAfter)
{
    gui::GhostRenderer::set_bar_offset(150);
    auto ghost = make_ghost();
    Vorn::MemoryImage screen;
    screen.Create(1024, 768);
    Vorn::Graphics graphics(&screen);
    ghost->draw(graphics);
    EXPECT_EQ(gui::GhostRenderer::bar_offset(), 129);
    ghost->draw(graphics);
    EXPECT_EQ(gui::GhostRenderer::bar_offset(), 111);
    for (int i = 0; i < 100; ++i)
        ghost->draw(graphics);
    EXPECT_EQ(gui::GhostRenderer::bar_offset(), 6) << "a seventh of 6 rounds to nothing";

    hit(*ghost, 10);
    ghost->draw(graphics);
    EXPECT_EQ(gui::GhostRenderer::bar_offset(), 7);
    gui::GhostRenderer::set_bar_offset(139);
    ghost->draw(graphics);
    EXPECT_EQ(gui::GhostRenderer::bar_offset(), 159) << "passes the hidden place: 139 + 19 + 1";
    ghost->draw(graphics);
    EXPECT_EQ(gui::GhostRenderer::bar_offset(), 159) << "and stays there";
}

} // namespace
