// The walk game's plane geometry and the clipping and sliding of paths at
// obstacles, each on small hand-made cases.

#include "minigames/walk/CircleArc.h"
#include "minigames/walk/ObstacleCircle.h"
#include "minigames/walk/ObstacleSegment.h"
#include "minigames/walk/PathCircleArc.h"
#include "minigames/walk/PathSegment.h"
#include "minigames/walk/WalkGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vantr::walk;

namespace {

constexpr float kPi = 3.1415927f;

void expect_near(const PointF& p, const PointF& q, float tolerance = 1e-4f)
{
    EXPECT_NEAR(p.x, q.x, tolerance);
    EXPECT_NEAR(p.y, q.y, tolerance);
}

TEST(WalkGeometry, ClosestPointOnSegmentClampsToTheEnds)
{
    const SegmentF s{{0, 0}, {10, 0}};
    EXPECT_EQ(closest_point_on_segment({-5, 3}, s), PointF(0, 0));
    EXPECT_EQ(closest_point_on_segment({15, -3}, s), PointF(10, 0));
    EXPECT_EQ(closest_point_on_segment({4, 7}, s), PointF(4, 0));
}

TEST(WalkGeometry, CircleAndLineMeetInNoneOneOrTwoPointsTheFirstAgainstTheDirection)
{
    const Circle circle({0, 0}, 2);
    PointF p1;
    PointF p2;
    EXPECT_EQ(intersect_circle_line(circle, {{-5, 3}, {1, 0}}, p1, p2), 0);
    ASSERT_EQ(intersect_circle_line(circle, {{-5, 2}, {1, 0}}, p1, p2), 1);
    EXPECT_EQ(p1, PointF(0, 2)) << "the foot";
    ASSERT_EQ(intersect_circle_line(circle, {{-5, 0}, {3, 0}}, p1, p2), 2);
    EXPECT_EQ(p1, PointF(-2, 0));
    EXPECT_EQ(p2, PointF(2, 0));
}

TEST(WalkGeometry, CircleAndSegmentKeepOnlyCrossingsOnTheSegment)
{
    struct Case
    {
        SegmentF segment;
        int count;
        PointF first;
    };
    const Circle circle({0, 0}, 2);
    const Case cases[] = {
        {{{-5, 0}, {5, 0}}, 2, {-2, 0}},
        {{{-5, 0}, {0, 0}}, 1, {-2, 0}},  // ends inside
        {{{0, 0}, {5, 0}}, 1, {2, 0}},    // starts inside: the one ahead
        {{{-1, 0}, {1, 0}}, 0, {}},       // entirely inside
        {{{3, 0}, {5, 0}}, 0, {}},        // beyond
    };
    for (const Case& c : cases) {
        PointF p1;
        PointF p2;
        const int n = intersect_circle_segment(circle, c.segment, p1, p2, 0);
        EXPECT_EQ(n, c.count) << c.segment.a.x << " " << c.segment.b.x;
        if (n > 0 && c.count > 0)
            expect_near(p1, c.first);
    }
}

TEST(WalkGeometry, TangentPointsOfAPointTwiceTheRadiusAway)
{
    PointF p1;
    PointF p2;
    ASSERT_EQ(circle_tangent_points(Circle({2, 0}, 1), {0, 0}, p1, p2), 2);
    // The foot lies (√3 − 1 + 2) / 2 from the point, the half-chord is √3 / 2.
    const float foot = (std::sqrt(3.0f) - 1 + 2) / 2;
    expect_near(p1, {foot, std::sqrt(3.0f) / 2});
    expect_near(p2, {foot, -std::sqrt(3.0f) / 2});
    EXPECT_EQ(circle_tangent_points(Circle({2, 0}, 2), {0, 0}, p1, p2), 1);
    EXPECT_EQ(p1, PointF(0, 0));
    EXPECT_EQ(circle_tangent_points(Circle({2, 0}, 3), {0, 0}, p1, p2), 0);
}

TEST(WalkGeometry, BoxesOfSegmentsReachOneUnitFurtherRightAndDown)
{
    EXPECT_EQ(segment_box({{5, 5}, {5, 5}}), BoxF(5, 5, 6, 6));
    EXPECT_EQ(segment_box({{10, 2}, {4, 8}}), BoxF(4, 2, 11, 9));
    EXPECT_EQ(circle_box(Circle({1, 2}, 3)), BoxF(-2, -1, 4, 5));
}

TEST(WalkGeometry, SegmentsIntersectIncludingTheirEndsButNeverWhenParallel)
{
    struct Case
    {
        SegmentF s1, s2;
        bool crossing;
    };
    const Case cases[] = {
        {{{0, 0}, {10, 10}}, {{0, 10}, {10, 0}}, true},
        {{{0, 0}, {5, 5}}, {{5, 5}, {10, 0}}, true},       // touching at an end
        {{{0, 0}, {4, 4}}, {{5, 5}, {10, 0}}, false},
        {{{0, 0}, {10, 0}}, {{0, 0}, {5, 0}}, false},      // overlapping, parallel
        {{{0, 0}, {0, 10}}, {{0, 10}, {0, 0}}, false},     // vertical both, either way
        {{{5, -5}, {5, 5}}, {{0, 0}, {10, 0}}, true},      // vertical across horizontal
    };
    for (const Case& c : cases)
        EXPECT_EQ(segments_intersect(c.s1, c.s2), c.crossing)
            << c.s1.a.x << "," << c.s1.a.y << " " << c.s2.a.x << "," << c.s2.a.y;
}

TEST(WalkGeometry, ArcsContainTheirStartNotTheirEndAndRunTheWayTheirDirectionPoints)
{
    const Circle circle({0, 0}, 1);
    // A quarter from (1, 0) to (0, 1), running toward +y.
    const CircleArc quarter(circle, {1, 0}, {0, 1}, {0, 1});
    EXPECT_TRUE(quarter.positive_turn());
    EXPECT_TRUE(quarter.contains({1, 0}));
    EXPECT_FALSE(quarter.contains({0, 1}));
    EXPECT_TRUE(quarter.contains({std::cos(0.5f), std::sin(0.5f)}));
    EXPECT_FALSE(quarter.contains({std::cos(2.0f), std::sin(2.0f)}));
    EXPECT_FALSE(quarter.contains({std::cos(-0.5f), std::sin(-0.5f)}));
    // More than half a circle: everything ahead of its start belongs to it.
    const CircleArc most(circle, {1, 0}, {std::cos(-0.3f), std::sin(-0.3f)}, {0, 1});
    for (float a = 0.05f; a < kPi; a += 0.3f)
        EXPECT_TRUE(most.contains({std::cos(a), std::sin(a)})) << a;
    // Vectors off the circle are brought onto it; a mirror turns the sense.
    CircleArc scaled(Circle({0, 0}, 2), {1, 0}, {0, 3}, {0, 1});
    expect_near(scaled.v0(), {2, 0});
    expect_near(scaled.v1(), {0, 2});
    scaled.transform({-1, 0}, {0, 1});
    expect_near(scaled.v0(), {-2, 0});
    EXPECT_FALSE(scaled.positive_turn());
}

// A side from (0, 0) to (100, 0) whose outside is y < 0: the capsule of a
// wall 10 below it, for a person radius 10.
const ObstacleSegment kSide({{0, 0}, {100, 0}}, {0, -1});
constexpr float kRadius = 10;

// A straight move and where it ends after clipping at an obstacle.
struct MoveCase
{
    const char* what;
    SegmentF move;
    bool clipped;
    PointF end;
};

TEST(WalkPaths, StraightPathsAgainstASide)
{
    const MoveCase cases[] = {
        {"moving away", {{50, -5}, {50, -30}}, false, {50, -30}},
        {"parallel", {{10, -5}, {90, -5}}, false, {90, -5}},
        {"heading in", {{50, -20}, {50, 5}}, true, {50, 0}},
        {"starting inside the band", {{50, 5}, {50, 8}}, true, {50, 5}},
        {"ending on the side", {{50, -20}, {50, 0}}, false, {50, 0}},
        {"crossing at the side's end", {{100.0005f, -20}, {100.0005f, 5}}, false, {100.0005f, 5}},
    };
    for (const MoveCase& c : cases) {
        PathSegment path(c.move, c.move);
        EXPECT_EQ(path.intersect(kSide, kRadius), c.clipped) << c.what;
        expect_near(path.end(), c.end);
        expect_near(path.start(), c.move.a);
    }
}

TEST(WalkPaths, StraightPathsAgainstAnEndCircle)
{
    const ObstacleCircle end(Circle({0, 0}, 10));
    const MoveCase cases[] = {
        {"through the circle", {{-30, 3}, {30, 3}}, true, {-std::sqrt(91.0f), 3}},
        {"passing outside", {{-30, 12}, {30, 12}}, false, {30, 12}},
        {"grazing within the tolerance", {{-30, 9.9995f}, {30, 9.9995f}}, false, {30, 9.9995f}},
        {"starting on the circle, heading in", {{-10, 0}, {10, 0}}, true, {-10, 0}},
        {"moving away", {{-12, 0}, {-30, 0}}, false, {-30, 0}},
    };
    for (const MoveCase& c : cases) {
        PathSegment path(c.move, c.move);
        EXPECT_EQ(path.intersect(end, kRadius), c.clipped) << c.what;
        expect_near(path.end(), c.end, 1e-3f);
    }
}

TEST(WalkPaths, ArcPathsStopOnlyWhereTheyEnterASidesBand)
{
    // Never at an end circle.
    PathCircleArc around(Circle({0, 0}, 10), {10, 0}, {0, 10}, {0, 1});
    EXPECT_FALSE(around.intersect(ObstacleCircle(Circle({5, 5}, 10)), kRadius));
    EXPECT_EQ(around.end(), PointF(0, 10));

    // A circle of radius 10 around (50, -30) stays outside the band.
    PathCircleArc high(Circle({50, -30}, 10), {60, -30}, {40, -30}, {0, 1});
    EXPECT_FALSE(high.intersect(kSide, kRadius));
    // One whose band part lies beyond the side's ends.
    PathCircleArc beside(Circle({130, -5}, 10), {140, -5}, {120, -5}, {0, 1});
    EXPECT_FALSE(beside.intersect(kSide, kRadius));

    // Round (50, -5) from its top, clockwise on the screen, through its
    // right into the band below y = 0: stopped where it meets the side.
    PathCircleArc into(Circle({50, -5}, 10), {50, -15}, {40, -5}, {1, 0});
    EXPECT_TRUE(into.intersect(kSide, kRadius));
    expect_near(into.end(), {50 + std::sqrt(75.0f), 0}, 1e-3f);
    EXPECT_EQ(into.start(), PointF(50, -15));
}

TEST(WalkSlides, AlongASideTheSlideStopsAtTheTargetsFootUnlessThatIsTheSidesEnd)
{
    const SlideResult inside = kSide.slide({20, 0}, {60, 40}, kRadius);
    expect_near(inside.path->end(), {60, 0});
    EXPECT_TRUE(inside.stops_at_end);
    const SlideResult beyond = kSide.slide({20, 0}, {160, 40}, kRadius);
    EXPECT_EQ(beyond.path->end(), PointF(100, 0));
    EXPECT_FALSE(beyond.stops_at_end);
}

TEST(WalkSlides, RoundAnEndCircle)
{
    const ObstacleCircle end(Circle({0, 0}, 10));
    // Toward the centre: a still arc that ends the movement.
    const SlideResult centre = end.slide({-10, 0}, {0, 0}, kRadius);
    EXPECT_TRUE(centre.path->is_degenerate());
    EXPECT_TRUE(centre.stops_at_end);
    // Toward a point outside: round the near side to the tangent point,
    // then on toward the target.
    const SlideResult outside = end.slide({-10, 0}, {20, -1}, kRadius);
    EXPECT_FALSE(outside.stops_at_end);
    EXPECT_LT(outside.path->end().y, 0) << "the contact's side of the circle";
    // The tangent points are found near the circle, not on it.
    EXPECT_NEAR(std::hypot(outside.path->end().x, outside.path->end().y), 10, 1);
    EXPECT_GT(outside.path->end().x, -1);
    // Toward a point within the circle: to its projection onto the circle.
    const SlideResult within = end.slide({-10, 0}, {0, 5}, kRadius);
    expect_near(within.path->end(), {0, 10});
    EXPECT_TRUE(within.stops_at_end);
}

TEST(WalkSlides, LettingAPathThroughLeavesThePathAsItWas)
{
    PathSegment path({{50, -20}, {50, 5}}, {{50, -20}, {50, 5}});
    EXPECT_FALSE(kSide.lets_path_through(PathSegment({{50, 2}, {50, 8}}, {{50, 2}, {50, 8}}), kRadius));
    EXPECT_TRUE(kSide.lets_path_through(path, kRadius));
    EXPECT_EQ(path.end(), PointF(50, 5));
}

} // namespace
