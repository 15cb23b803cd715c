// The walk game's persons: how they turn, the order in which enemies patrol
// their paths, the hero following the held button, and an enemy facing a
// hero who comes near.

#include "WalkFixture.h"

#include "minigames/walk/PersonActionMove.h"
#include "minigames/walk/PersonActionRotation.h"
#include "minigames/walk/Walk.h"
#include "minigames/walk/WalkDataFiles.h"
#include "minigames/walk/WalkEnemy.h"
#include "minigames/walk/WalkHero.h"

#include "support/ProcessLog.h"
#include "lumora/ConfigDocument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace vantr::walk;

namespace {

constexpr float kPi = 3.1415927f;

// A person of its own, never walking: only its turning is looked at.
class Turner : public WalkPerson
{
public:
    std::shared_ptr<Vorn::MemoryImage> image() const override { return nullptr; }
};

TEST(WalkTurns, PersonsTurnTheShorterWayAndLandExactlyOnTheTarget)
{
    Turner person;
    person.place({0, 0}, 0.1f);
    // From 0.1 to 6.2 is 6.1 radians forward but only about 0.18 backward through 0. At speed 1
    // the three steps of 0.05 give 0.05, 0 and then -0.05, which is kept as 2π - 0.05.
    person.turn_to(6.2f, 1);
    person.update(0.05f);
    EXPECT_NEAR(person.angle(), 0.05f, 1e-5f) << "through 0, not through π";
    person.update(0.05f);
    person.update(0.05f);
    EXPECT_NEAR(person.angle(), 6.2831855f - 0.05f, 1e-4f);
    // Only about 0.03 radians are left while this step could turn by 1, so the turn has to be cut
    // off at the target.
    person.update(1);
    EXPECT_EQ(person.angle(), person.target_angle());

    person.turn_to(3, 0);
    person.update(10);
    EXPECT_NEAR(person.angle(), 6.2f, 1e-5f) << "a speed of 0 never turns";
    person.place({0, 0}, -kPi / 2);
    EXPECT_NEAR(person.angle(), 3 * kPi / 2, 1e-5f) << "angles are kept in [0, 2π)";
}

WalkEnemyPath path_of(std::vector<WalkEnemyPath::Point> points, bool circular)
{
    WalkEnemyPath path;
    path.points = std::move(points);
    path.circular = circular;
    return path;
}

// The points an enemy walks to, in order, and its turns as -1 - the turn's
// index, for the first `steps` patrol steps.
std::vector<int> patrol(WalkEnemy& enemy, int steps)
{
    std::vector<int> order;
    for (int i = 0; i < steps; ++i) {
        // next_action() moves the enemy's indices on, so they are read after it. A null action
        // ends the list early, which is why one point with two turns gives two entries for six
        // steps.
        const auto action = enemy.next_action();
        if (!action)
            break;
        // Turn 0 is stored as -1 and turn 1 as -2, so turns cannot be mistaken for point numbers,
        // which start at 0.
        order.push_back(dynamic_cast<PersonActionMove*>(action.get()) ? enemy.point_index()
                                                                        : -1 - enemy.rotation_index());
    }
    return order;
}

TEST(WalkPatrols, OpenPathsGoBackAndForthCircularOnesRoundAndOnePointOnlyTurns)
{
    const WalkEnemyPath::Point a{{0, 0}, {}};
    const WalkEnemyPath::Point b{{100, 0}, {}};
    const WalkEnemyPath::Point c{{100, 100}, {}};
    const WalkEnemyPath::Point turning{{50, 50}, {{1, 1}, {-1, 2}}};
    struct Case
    {
        const char* what;
        WalkEnemyPath path;
        std::vector<int> order;
    };
    // Enemies begin on point 0, so without turns the first entry is 1. After point 2 the open path
    // turns back to 1, while the circular one goes on to 0. An enemy that returns to a point with
    // turns makes them all again before it leaves.
    const Case cases[] = {
        {"open", path_of({a, b, c}, false), {1, 2, 1, 0, 1, 2}},
        {"circular", path_of({a, b, c}, true), {1, 2, 0, 1, 2, 0}},
        {"two points, open", path_of({a, b}, false), {1, 0, 1, 0, 1, 0}},
        {"two points, circular", path_of({a, b}, true), {1, 0, 1, 0, 1, 0}},
        {"turns at the first point first", path_of({turning, b}, false), {-1, -2, 1, 0, -1, -2}},
        {"one point: its turns once", path_of({turning}, false), {-1, -2}},
    };
    for (const Case& c : cases) {
        WalkEnemy enemy(c.path);
        EXPECT_EQ(patrol(enemy, 6), c.order) << c.what;
    }
}

TEST(WalkPatrols, AnEnemyStartsOnItsFirstPointFacingItsSecond)
{
    const WalkEnemy enemy(path_of({{{10, 20}, {}}, {{10, 120}, {}}}, false));
    EXPECT_EQ(enemy.position(), (vantr::math::Point2<float>{10, 20}));
    EXPECT_NEAR(enemy.angle(), kPi / 2, 1e-6f);
    const testsupport::ProcessLog log;
    // An empty path still gives an enemy: it logs one failed check and keeps -1 as its point
    // index.
    const WalkEnemy lost(WalkEnemyPath{});
    EXPECT_EQ(log.count("EXPECT: !m_path.points.empty()"), 1u);
    EXPECT_EQ(lost.point_index(), -1);
}

class WalkPersonsTest : public WalkFixture
{
protected:
    void start_with(const std::vector<WalkEnemyPath>& paths)
    {
        WalkDataFiles::Paths stored;
        for (const auto& path : paths)
            stored.push_back(std::make_shared<WalkEnemyPath>(path));
        // The paths must be on disk before start(), which builds the game from the folder's files.
        WalkDataFiles::save_enemies(folder.file("enemies.dat"), stored);
        start();
    }
    // The hero is person 0, so enemy i is person i + 1. The cast to a reference throws if that
    // person is not an enemy.
    WalkEnemy& enemy(std::size_t i) const { return dynamic_cast<WalkEnemy&>(*game->persons()[i + 1]); }
};

TEST_F(WalkPersonsTest, TheHeroWalksToTheHeldCursorAndStopsAtOnceOnRelease)
{
    settings->hero_start_position = {100, 100};
    start();
    WalkHero& hero = *game->hero();
    ASSERT_EQ(game->persons().size(), 1u) << "no paths, no enemies";
    // The cursor becomes the destination in one frame, walked to from the next.
    press(100, 300);
    // One frame to take the destination, then 30 steps of 100/60 pixels: 50 pixels down from y =
    // 100.
    tick(31);
    EXPECT_NEAR(hero.position().y, 150, 0.01f);
    EXPECT_NEAR(hero.angle(), kPi / 2, 1e-5f);
    // About 2.24 pixels from (100, 150), less than two full steps of 1.67, so the last step must
    // be shortened to end on the point.
    cursor = {101, 152};
    tick(2);
    EXPECT_EQ(hero.position(), (vantr::math::Point2<float>{101, 152})) << "a near destination is reached exactly";
    release(400, 400);
    const auto stopped = hero.position();
    tick(10);
    EXPECT_EQ(hero.position(), stopped);
    EXPECT_FALSE(game->is_complete());
    // The finish is at (900, 100) with radius 20, so (920, 100) lies exactly on its edge, which
    // counts as reached.
    hero.place(settings->hero_finish_position + vantr::math::Point2<float>{20, 0}, 0);
    EXPECT_TRUE(game->is_complete()) << "exactly on the finish circle";
}

TEST_F(WalkPersonsTest, WithMovingByMouseSwitchedOffHoldingTheButtonDoesNothing)
{
    vantr::lumora::app_config().set_string("debug/@walk_hero_disable_moving_by_mouse", "1");
    vantr::lumora::app_config().load_values();
    start();
    press(300, 300);
    tick(10);
    // The configuration is shared by the whole process, so the switch is put back before the check
    // and later tests start with it off.
    vantr::lumora::app_config().set_string("debug/@walk_hero_disable_moving_by_mouse", "0");
    vantr::lumora::app_config().load_values();
    EXPECT_EQ(game->hero()->position(), settings->hero_start_position);
}

TEST_F(WalkPersonsTest, AnEnemyFacesANearHeroWhileItWalksOnAndThenTakesItsStepUpAgain)
{
    settings->hero_start_position = {500, 500};
    start_with({path_of({{{0, 0}, {}}, {{300, 0}, {}}}, false)});
    WalkEnemy& guard = enemy(0);
    tick();
    const auto walk = guard.action();
    ASSERT_TRUE(dynamic_cast<PersonActionMove*>(walk.get()));

    // The hero straight below, within the turn radius.
    game->hero()->place(guard.position() + vantr::math::Point2<float>{0, 40}, 0);
    tick();
    // The interrupted move is kept as the previous action while the rotation is the current one.
    // Comparing pointers shows that it is the same move and not a new one to the same point.
    EXPECT_EQ(guard.action_prev(), walk);
    EXPECT_TRUE(dynamic_cast<PersonActionRotation*>(guard.action().get()));
    EXPECT_EQ(guard.destination(), (vantr::math::Point2<float>{300, 0})) << "still walking to its point";
    const float x = guard.position().x;
    // In 20 steps the guard walks about 16.7 pixels and, at turn speed 4, can turn by up to 1.33
    // radians, well past the 0.5 asked for.
    tick(20);
    EXPECT_GT(guard.position().x, x);
    EXPECT_GT(guard.angle(), 0.5f);

    game->hero()->place({500, 500}, 0);
    // Waits up to 120 steps for the same move to be current again with nothing set aside. Even
    // with the 60 steps that follow, the guard has walked at most about 168 of its 300 pixels, so
    // it is still heading for (300, 0) when its angle is checked.
    ASSERT_TRUE([&] {
        for (int i = 0; i < 120; ++i, tick())
            if (guard.action() == walk && !guard.action_prev())
                return true;
        return false;
    }());
    tick(60);
    EXPECT_NEAR(guard.angle(), 0, 1e-5f) << "turned back toward its point";
}

} // namespace
