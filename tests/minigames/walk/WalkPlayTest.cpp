// The demo walk game "walk_1" played in its host: the hero is led through
// the maze by holding the button and moving the cursor along waypoints.

#include "../../../tools/databuilder/DemoWalkLayout.h"

#include "support/DemoWalkRoute.h"
#include "support/MiniGameDriver.h"

#include "gui/minigames/MiniGameScreen.h"

#include "minigames/walk/Walk.h"
#include "minigames/walk/WalkCollisions.h"
#include "minigames/walk/WalkEditor.h"
#include "minigames/walk/WalkEnemy.h"
#include "minigames/walk/WalkHero.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

using testsupport::MiniGameDriver;
using vantr::walk::Walk;

namespace {

float distance_to(const Walk& game, const std::pair<int, int>& p)
{
    const auto& at = game.hero()->position();
    return std::hypot(at.x - float(p.first), at.y - float(p.second));
}

// Holds the cursor at the waypoint until the hero stands there or stops
// getting nearer; false when it never arrived.
bool lead_to(MiniGameDriver& driver, const Walk& game, const std::pair<int, int>& p)
{
    driver.move(p.first, p.second);
    float last = distance_to(game, p);
    // Counts the ticks in a row that bring the hero less than 0.01 nearer; a better tick resets
    // the count and 20 poor ones give up. Each tick is compared with the one before, not with the
    // best so far, so a detour that leads away from the waypoint for 20 ticks also counts as being
    // stuck.
    for (int stalled = 0; stalled < 20;) {
        driver.tick();
        const float now = distance_to(game, p);
        if (now < 0.01f)
            return true;
        stalled = now < last - 0.01f ? 0 : stalled + 1;
        last = now;
    }
    return false;
}

TEST(WalkPlay, TheDemoGameStartsWithItsMazeAndGuards)
{
    MiniGameDriver driver("walk", "walk_1");
    auto& game = driver.game_as<Walk>();
    EXPECT_EQ(game.collisions().segments().size(), DemoWalkWalls().size());
    // The counts come from the layout's own tables, plus one for the hero. This one is an ASSERT
    // because the loop below indexes persons() by the number of paths.
    ASSERT_EQ(game.persons().size(), 1 + DemoWalkPaths().size());
    EXPECT_EQ(game.hero()->position(), (vantr::math::Point2<float>{kDemoWalkStart.first, kDemoWalkStart.second}));
    for (std::size_t i = 0; i < DemoWalkPaths().size(); ++i) {
        const auto& enemy = dynamic_cast<const vantr::walk::WalkEnemy&>(*game.persons()[i + 1]);
        const auto& first = DemoWalkPaths()[i].points.front();
        EXPECT_EQ(enemy.path().points.size(), DemoWalkPaths()[i].points.size());
        EXPECT_NEAR(enemy.position().x, first.x, 2) << i;
    }
    EXPECT_FALSE(game.is_complete());
}

TEST(WalkPlay, LeadingTheHeroAlongTheRouteCompletesTheGame)
{
    MiniGameDriver driver("walk", "walk_1");
    auto& game = driver.game_as<Walk>();
    // The button stays down for the whole route: lead_to() only moves the cursor, and the hero
    // follows it.
    driver.press(int(kDemoWalkStart.first), int(kDemoWalkStart.second));
    for (const auto& waypoint : testsupport::demo_walk_route()) {
        SCOPED_TRACE(std::to_string(waypoint.first) + ";" + std::to_string(waypoint.second));
        // Checked before each leg, so the game may become complete only on the last one.
        EXPECT_FALSE(game.is_complete());
        ASSERT_TRUE(lead_to(driver, game, waypoint)) << "stuck at " << game.hero()->position().x << ";"
                                                    << game.hero()->position().y;
    }
    EXPECT_TRUE(game.is_complete());
    // Completion brings something other than the host to the top. The wait comes first because the
    // confirmation is given there, and only after it are both events expected, in this order.
    ASSERT_TRUE(driver.tick_until([&] { return driver.top() != static_cast<void*>(&driver.host()); }, 10));
    ASSERT_TRUE(driver.confirm_completion());
    EXPECT_EQ(driver.events(), (std::vector<std::string>{"complete", "leave"}));
}

TEST(WalkPlay, ARouteIntoAWallNeverFinishesAndReleasingStopsTheHero)
{
    MiniGameDriver driver("walk", "walk_1");
    auto& game = driver.game_as<Walk>();
    driver.press(int(kDemoWalkStart.first), int(kDemoWalkStart.second));
    // The cursor goes straight to the finish without the waypoints, so the hero heads for it
    // directly and is held by the wall in between.
    driver.move(int(kDemoWalkFinish.first), int(kDemoWalkFinish.second));
    driver.tick(600);
    EXPECT_FALSE(game.is_complete());
    const auto stuck = game.hero()->position();
    EXPECT_LT(stuck.x, 220 - 16) << "held in the first lane by its wall";

    driver.release(int(kDemoWalkFinish.first), int(kDemoWalkFinish.second));
    // The cursor moves once more after the release: a hero still following it would leave the
    // place where it was stuck.
    driver.move(60, 100);
    driver.tick(30);
    EXPECT_EQ(game.hero()->position(), stuck);
}

TEST(WalkPlay, TheHostsDeveloperKeysSwitchTheModesAndTheEditorsTarget)
{
    constexpr int kE = 0x45;
    constexpr int kF4 = 0x73;
    MiniGameDriver driver("walk", "walk_1", {{"debug/@cheating", "1"}});
    auto& game = driver.game_as<Walk>();
    // Remembered to tell whether the persons are rebuilt: it must be the same guard after entering
    // edit mode and a different one after returning to play.
    const auto first_guard = game.persons()[1];
    driver.key(kF4);
    // The keys and the click below are likewise followed by a tick before their effect is read.
    driver.tick();
    ASSERT_EQ(game.mode(), Walk::edit);
    ASSERT_NE(driver.host().walk_editor(), nullptr);
    EXPECT_EQ(game.persons()[1], first_guard) << "entering edit mode keeps the persons";
    driver.key(kE);
    driver.tick(3);
    EXPECT_EQ(game.editor_mode(), 1);
    // A path point picked with the mouse is the panel's selection.
    const auto& point = game.editor().paths()[0]->points[1].pos;
    // The position is cut to whole pixels, so the click can land up to a pixel short of the point
    // on each axis and must still pick it.
    driver.click(int(point.x), int(point.y));
    driver.tick();
    // The selection names its path by address, so it is compared with the editor's own object;
    // index 1 is that path's second point.
    EXPECT_EQ(game.path_point_id().path, game.editor().paths()[0].get());
    EXPECT_EQ(game.path_point_id().index, 1);

    driver.key(kF4);
    driver.tick();
    EXPECT_EQ(game.mode(), Walk::play);
    EXPECT_NE(game.persons()[1], first_guard) << "back in play the persons are new";
    EXPECT_EQ(game.hero()->position(), (vantr::math::Point2<float>{kDemoWalkStart.first, kDemoWalkStart.second}));
}

} // namespace
