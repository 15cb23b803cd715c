// Wandering motion: random points that keep a sprite inside its area, paths
// re-measured by arc length that start and end at rest, and the fairy's
// smooth movement with its flight to a target.

#include "gui/level/SmoothMovement.h"
#include "gui/level/WanderArea.h"
#include "gui/level/WanderPath.h"

#include "platform/system/Rand.h"
#include "vantr/IStream.h"
#include "vantr/OStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace {

using vantr::game::gui::SmoothMovement;
using vantr::game::gui::WanderArea;
using vantr::game::gui::WanderCurve;
using Vector = vantr::math::Vector2<float>;

TEST(WanderArea, RandomPointsKeepTheSpriteInsideOrOnTheMiddle)
{
    struct Case
    {
        float w, h;
        // Limits for the sprite's centre, half its size in from each edge. For 20 x 10 that gives
        // 10 + 10 = 20 to 110 - 10 = 100 across and 20 + 5 = 25 to 70 - 5 = 65 down. A width of
        // 200 leaves no room in 100, so both limits become the middle, 60.
        float min_x, max_x, min_y, max_y;
    };
    // A 100 x 50 box at (10, 20).
    const Case cases[] = {
        {0, 0, 10, 110, 20, 70},
        {20, 10, 20, 100, 25, 65},
        {200, 10, 60, 60, 25, 65},  // too wide: always the middle across
        {20, 80, 20, 100, 45, 45},  // too high: always the middle down
    };
    WanderArea area;
    area.set_box(10, 20, 110, 70);
    // A fixed seed makes a failing draw come back on the next run.
    platform::srand(7);
    for (const Case& c : cases) {
        for (int i = 0; i < 200; ++i) {
            const Vector p = area.random_point(c.w, c.h);
            EXPECT_GE(p.x, c.min_x - 1e-3f);
            EXPECT_LE(p.x, c.max_x + 1e-3f);
            EXPECT_GE(p.y, c.min_y - 1e-3f);
            EXPECT_LE(p.y, c.max_y + 1e-3f);
        }
    }
}

TEST(WanderArea, TheFirstDrawGoesAlongTheSecondAxis)
{
    WanderArea area;
    area.set_box(0, 0, 1000, 1000);
    // Seeds twice with the same value: the first time to learn the next two numbers, the second to
    // let random_point() use them. The first number must land in y and the second in x. Swapping
    // the draws would still give points inside the area but change all paths made from a given
    // seed.
    platform::srand(3);
    const float first = float(platform::rand()) / float(platform::kRandMax);
    const float second = float(platform::rand()) / float(platform::kRandMax);
    platform::srand(3);
    const Vector p = area.random_point(0, 0);
    EXPECT_NEAR(p.y, 1000 * first, 1e-2f);
    EXPECT_NEAR(p.x, 1000 * second, 1e-2f);
}

TEST(WanderArea, AnEmptyAreaGivesTheOriginAndATurnedOneItsFourthCorner)
{
    EXPECT_EQ(WanderArea{}.random_point(10, 10), Vector(0, 0));

    // A diamond: corner 3 follows from the other three.
    WanderArea diamond;
    diamond.set({50, 0}, {100, 50}, {50, 100});
    // The area is a parallelogram, so the last corner is the first plus the third minus the
    // second: (50 + 50 - 100, 0 + 100 - 50) = (0, 50).
    EXPECT_EQ(diamond.corners[3], Vector(0, 50));
    for (int i = 0; i < 100; ++i) {
        const Vector p = diamond.random_point(0, 0);
        // The distances from the centre along both axes add up to at most 50 exactly inside this
        // diamond; a test against its bounding box would let the empty corners pass.
        EXPECT_LE(std::fabs(p.x - 50) + std::fabs(p.y - 50), 50.0f + 1e-3f);
    }
}

TEST(WanderPath, KeysPassThePointsAtArcLengthsAndThePathStartsAndEndsAtRest)
{
    const Vector points[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    WanderCurve path;
    // The count of 4 includes the starting point, which is passed separately; the callback
    // supplies points by index.
    vantr::game::gui::build_wander_path(path, points[0], 4, 0.01f, [&](int i) { return points[i]; });

    ASSERT_EQ(path.size(), 4u);
    float previous = 0.0f;
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(path.keys()[k].value, points[k]);
        if (k > 0) {
            // A curve through the corners is at least as long as the chords.
            EXPECT_GE(path.keys()[k].time - previous, 100.0f - 1e-3f);
            EXPECT_LT(path.keys()[k].time - previous, 130.0f);
        }
        previous = path.keys()[k].time;
    }
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_EQ(path.value(path.keys()[k].time), points[k]) << k;
    // Zero end tangents: the first and last hundredth of a pixel barely move.
    EXPECT_LT(vantr::math::length(path.value(0.5f) - points[0]), 0.05f);
    EXPECT_LT(vantr::math::length(path.value(previous - 0.5f) - points[3]), 0.05f);
    // Beyond the last key the path holds its end point instead of running on.
    EXPECT_EQ(path.value(previous + 50), points[3]);
}

TEST(WanderPath, ASinglePointIsAPathThatEndsAtOnce)
{
    WanderCurve path;
    // With a count of 1 the start is the whole path. The callback returns a far-off point, so a
    // needless use of it would show in the value.
    vantr::game::gui::build_wander_path(path, {5, 6}, 1, 0.03f, [](int) { return Vector(99, 99); });
    ASSERT_EQ(path.size(), 1u);
    EXPECT_EQ(path.keys()[0].time, 0.0f);
    EXPECT_EQ(path.value(10), Vector(5, 6));
}

TEST(WanderPath, AStoredPathReadsBackAndALongCountIsFollowedByTheRealOne)
{
    WanderCurve path;
    vantr::game::gui::build_wander_path(path, {0, 0}, 3, 0.5f,
                                        [](int i) { return i == 1 ? Vector(30, 40) : Vector(60, 0); });
    std::stringbuf written;
    vantr::io::OStream out(&written);
    path.write(out);
    std::string bytes = written.str();
    // Version, three floats, then the count: 3 becomes -2 and 3.
    const std::int32_t long_count[] = {-2, 3};
    // The version and three floats fill bytes 0 to 15, so the count sits at 16. Its four bytes are
    // replaced by eight, which moves everything after it by four; a reader that missed the second
    // number would read the keys out of step.
    bytes.replace(16, 4, reinterpret_cast<const char*>(long_count), sizeof long_count);
    std::stringbuf stored(bytes);
    vantr::io::IStream in(&stored);
    WanderCurve read;
    read.read(in);
    ASSERT_TRUE(in);
    ASSERT_EQ(read.size(), 3u);
    // Samples between the keys as well, since points read back correctly with wrong tangents would
    // differ only there.
    for (const float t : {0.0f, 20.0f, 50.0f, 80.0f, 200.0f})
        EXPECT_EQ(read.value(t), path.value(t)) << t;
}

TEST(SmoothMovement, WithoutAnAreaItWandersToTheOrigin)
{
    SmoothMovement movement(0.03f);
    movement.set_position({30, 40});
    // The position is set first because the path built here begins at it. The origin is 50 pixels
    // away, and 30 updates at speed 100 allow for about 99.
    movement.set_speed_and_points(100, 2);
    for (int i = 0; i < 30; ++i)
        movement.update(0.033f);
    EXPECT_LT(vantr::math::length(movement.position()), 1e-3f);
}

TEST(SmoothMovement, GoingToATargetStartsHereAndStopsExactlyThere)
{
    platform::srand(11);
    SmoothMovement movement(0.03f);
    movement.set_area(0, 0, 800, 600);
    movement.set_position({400, 300});
    movement.set_speed_and_points(120, 4);
    for (int i = 0; i < 20; ++i)
        movement.update(0.033f);
    const Vector halfway = movement.position();
    // About 20 * 0.033 * 120 = 79 pixels have been flown. The turn below has to happen in
    // mid-flight, otherwise starting from the current position would prove little.
    ASSERT_FALSE(movement.arrived());

    const Vector target{700, 50};
    movement.go_to(target);
    // Two keys, the present position and the target: the wander points still ahead are dropped.
    ASSERT_EQ(movement.path().size(), 2u);
    EXPECT_EQ(movement.path().keys()[0].value, halfway);
    // A straight flight, so its time on the path equals the plain distance.
    EXPECT_NEAR(movement.path().keys()[1].time, vantr::math::length(target - halfway), 0.5f);
    int ticks = 0;
    while (!movement.arrived() && ticks < 1000) {
        movement.update(0.033f);
        ++ticks;
    }
    EXPECT_TRUE(movement.arrived());
    EXPECT_EQ(movement.position(), target);
    // Another update after arriving must neither overshoot nor begin a new wander.
    movement.update(0.033f);
    EXPECT_EQ(movement.position(), target);
}

} // namespace
