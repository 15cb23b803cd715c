// The walls of a walk game: movements stop at walls and slide along them,
// the obstacle index finds what a brute-force scan finds, sight lines meet
// opaque walls, and the wall list's edits.

#include "minigames/walk/ObstacleCircle.h"
#include "minigames/walk/ObstacleIndex.h"
#include "minigames/walk/WalkCollisions.h"

#include "framework/graphics/MemoryImage.h"
#include "support/ProcessLog.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <set>
#include <vector>

using namespace vantr::walk;

namespace {

// Contact points come out of float geometry, so they are compared within a hundredth of a pixel
// and not exactly.
void expect_near(const PointF& p, const PointF& q, float tolerance = 1e-2f)
{
    EXPECT_NEAR(p.x, q.x, tolerance);
    EXPECT_NEAR(p.y, q.y, tolerance);
}

class WalkCollisionsTest : public ::testing::Test
{
protected:
    WalkCollisionsTest()
    {
        // Half the diagonal of 6 by 8 pixels: a radius of 5.
        person.Create(6, 8);
    }

    // Where a person walking from one point toward another ends up. The image matters here through
    // its size, which gives the radius, and the first move after a change also builds the
    // obstacles.
    PointF move(const PointF& from, const PointF& to) { return collisions.position_dst(&person, from, to); }

    Vorn::MemoryImage person;
    WalkCollisions collisions;
};

TEST_F(WalkCollisionsTest, WithoutWallsEveryMoveArrivesAndEverySightLineIsFree)
{
    // The diagonal of 6 by 8 is 10, and the radius is half of it. The contact points in the tests
    // below are all worked out with this 5.
    EXPECT_EQ(WalkCollisions::person_radius(&person), 5);
    EXPECT_EQ(move({10, 10}, {300, -40}), PointF(300, -40));
    EXPECT_FALSE(collisions.collision_exists({{0, 0}, {500, 500}}));
}

TEST_F(WalkCollisionsTest, MovesStopAtWallsSlideAlongThemAndStopInCorners)
{
    collisions.add_segment({{0, 100}, {200, 100}, true});
    struct Case
    {
        const char* what;
        PointF from, to, end;
    };
    // The person's centre stays 5 from the wall at y = 100, so it stops at 95 coming from above
    // and at 105 from below. At an angle the x of the target is still reached, 150, while y is
    // held at 95. At x = 230 the wall's end is 30 away, more than the radius, so the way is free.
    const Case cases[] = {
        {"missing the wall", {100, 50}, {150, 80}, {150, 80}},
        {"straight into it: the radius away", {100, 50}, {100, 150}, {100, 95}},
        {"at an angle: sliding to the target's foot", {50, 50}, {150, 150}, {150, 95}},
        {"from the other side", {100, 160}, {120, 20}, {120, 105}},
        {"round the wall's end", {230, 90}, {230, 140}, {230, 140}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expect_near(move(c.from, c.to), c.end);
    }
    // A second wall closing the corner at (200, 100): sliding along the
    // first leads into the second, and the person stops at the contact.
    collisions.add_segment({{200, 0}, {200, 100}, true});
    // Both walls hold the centre 5 away, 200 - 5 = 195 and 100 - 5 = 95, although the target lies
    // beyond both.
    expect_near(move({150, 50}, {260, 160}), {195, 95});
}

TEST_F(WalkCollisionsTest, AWallOfNoLengthIsARoundPostAndFarWallsAreHarmless)
{
    collisions.add_segment({{50, 50}, {50, 50}, true});
    // A post at x = 50 stops the person at 50 - 5 = 45.
    expect_near(move({0, 50}, {50, 50}), {45, 50});
    // Coordinates this large must neither block a move near the origin nor make the index lose the
    // post, which is tried again below.
    collisions.add_segment({{1e30f, 0}, {1e30f, 10}, true});
    expect_near(move({0, 0}, {100, 0}), {100, 0});
    expect_near(move({0, 50}, {50, 50}), {45, 50});
}

TEST_F(WalkCollisionsTest, ObstaclesAreBuiltOncePerRadiusAndAfterEveryChange)
{
    collisions.add_segment({{0, 100}, {200, 100}, true});
    move({0, 0}, {1, 1});
    // One wall makes four obstacles, so the two walls below make eight. A wall that is not opaque
    // counts too: it can be seen through but not walked through.
    EXPECT_EQ(collisions.obstacle_count(), 4u);
    collisions.add_segment({{0, 200}, {200, 200}, false});
    // A change drops the obstacles at once, and they are built again by the next move, not by the
    // edit.
    EXPECT_EQ(collisions.obstacle_count(), 0u);
    move({0, 0}, {1, 1});
    EXPECT_EQ(collisions.obstacle_count(), 8u);
    const testsupport::ProcessLog log;
    Vorn::MemoryImage larger;
    larger.Create(20, 20);
    // This image has a radius of about 14, while the obstacles were built for 5. Using them with
    // another radius is reported.
    collisions.position_dst(&larger, {0, 0}, {1, 1});
    EXPECT_EQ(log.count("EXPECT: m_obstacles.empty() || m_obj_radius_hack == obj_radius"), 1u);
}

TEST(WalkObstacleIndex, FindsWhatABruteForceScanFinds)
{
    // The fixed seed gives the same boxes and queries on every run, so a failing query number can
    // be reproduced.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> position(-50, 1000);
    std::uniform_real_distribution<float> size(0, 120);
    ObstacleIndex index;
    std::vector<std::pair<BoxF, std::shared_ptr<Obstacle>>> all;
    for (int i = 0; i < 400; ++i) {
        const float left = position(random);
        const float top = position(random);
        // Every fifth box may be up to 480 high instead of 120, which brings in boxes reaching far
        // across the index. Positions start at -50, so negative coordinates occur as well.
        const BoxF box{left, top, left + size(random), top + size(random) * (i % 5 == 0 ? 4 : 1)};
        // The circle only gives the box an identity to be found by; its own shape plays no part in
        // the query.
        auto obstacle = std::make_shared<ObstacleCircle>(Circle({left, top}, 1));
        index.insert(box, obstacle);
        all.emplace_back(box, obstacle);
    }
    for (int q = 0; q < 300; ++q) {
        const float left = position(random);
        const float top = position(random);
        const BoxF query{left, top, left + size(random), top + size(random)};
        // A set absorbs an obstacle handed out more than once, so the test asks which obstacles
        // are found and not how often.
        std::set<Obstacle*> found;
        index.query(query, [&](const std::shared_ptr<Obstacle>& obstacle) { found.insert(obstacle.get()); });
        std::set<Obstacle*> expected;
        for (const auto& [box, obstacle] : all)
            if (query.intersects(box))
                expected.insert(obstacle.get());
        ASSERT_EQ(found, expected) << "query " << q;
    }
}

TEST_F(WalkCollisionsTest, SightLinesMeetOpaqueWallsEndsIncludedButNeverParallelOnes)
{
    collisions.add_segment({{0, 0}, {100, 0}, true});
    collisions.add_segment({{0, 50}, {100, 50}, false});
    struct Case
    {
        const char* what;
        SegmentF line;
        bool blocked;
    };
    // The wall runs from x = 0 to x = 100 and its end point blocks, while a hundredth of a pixel
    // further is free. A line lying along the wall overlaps it and still passes.
    const Case cases[] = {
        {"across", {{50, -10}, {50, 10}}, true},
        {"grazing the wall's end", {{100, -10}, {100, 10}}, true},
        {"passing beside the end", {{100.01f, -10}, {100.01f, 10}}, false},
        {"along the wall", {{-10, 0}, {200, 0}}, false},
        {"across a fence only", {{50, 40}, {50, 60}}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(collisions.collision_exists(c.line), c.blocked) << c.what;
}

TEST_F(WalkCollisionsTest, RemovingMovesTheLastWallIntoThePlaceAndEqualWallsChangeNothing)
{
    const WallSegment walls[] = {{{0, 0}, {1, 0}, true}, {{0, 1}, {1, 1}, true}, {{0, 2}, {1, 2}, false}};
    for (const WallSegment& wall : walls)
        collisions.add_segment(wall);
    // Three walls become two: the last one moves to index 0 and the middle one stays at 1. An
    // index kept from before a removal may therefore name another wall afterwards.
    collisions.remove_segment(0);
    EXPECT_EQ(collisions.segments(), (std::vector<WallSegment>{walls[2], walls[1]}));
    EXPECT_TRUE(collisions.changed());

    // This move builds the obstacles, two walls times four, so that there is something to lose
    // when a wall is set.
    move({5, 5}, {6, 6});
    collisions.set_segment(1, walls[1]);
    EXPECT_EQ(collisions.obstacle_count(), 8u) << "an equal wall keeps the obstacles";
    // The pair names the wall and its end: wall 1, and 1 for its end b.
    collisions.set_segment_end({1, 1}, {1, 1.5f});
    EXPECT_EQ(collisions.segments()[1].b, PointF(1, 1.5f));
    EXPECT_EQ(collisions.obstacle_count(), 0u);

    const testsupport::ProcessLog log;
    collisions.remove_segment(2);
    // Turned into an unsigned index, -1 is a huge number, so the same check against the size
    // catches it as catches index 2.
    collisions.set_segment(-1, walls[0]);
    collisions.set_segment_end({5, 0}, {9, 9});
    EXPECT_EQ(collisions.segment_end({2, 0}), PointF());
    EXPECT_EQ(collisions.segments().size(), 2u) << "indexes outside the list change nothing";
    EXPECT_EQ(log.count("EXPECT: index < m_segments.size()"), 2u);
    EXPECT_EQ(log.count("EXPECT: id.segment_index < collisions.segments().size()"), 2u);
}

} // namespace
