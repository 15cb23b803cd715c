// Vision sectors on the demo walk game's cone (150 by 180 pixels): the fan
// of triangles cut by opaque walls, and the sight test.

#include "support/MiniGameDriver.h"
#include "support/ProcessLog.h"

#include "minigames/walk/Walk.h"
#include "minigames/walk/WalkCollisions.h"
#include "minigames/walk/WalkHero.h"
#include "minigames/walk/WalkVision.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/raster/TriangleFillerTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using testsupport::MiniGameDriver;
using namespace vantr::walk;

namespace {

constexpr float kWidth = 150;
constexpr float kRange = 180;

// The hero alone among the test's walls at (500, 400), facing +x: the cone
// reaches to x = 680 between y = 325 and 475. One host serves the suite.
class WalkVisionTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { driver = std::make_unique<MiniGameDriver>("walk", "walk_1"); }
    static void TearDownTestSuite() { driver.reset(); }

    WalkVisionTest() : game(driver->game_as<Walk>()), hero(*game.hero())
    {
        while (!game.collisions().segments().empty())
            game.collisions().remove_segment(0);
        hero.place({500, 400}, 0);
        // The software rasteriser's fillers, as the game sets them up at its start.
        Vorn::FillTriangleTable();
        target.Create(1024, 768);
        target.Clear();
    }

    void draw()
    {
        Vorn::Graphics graphics(&target);
        hero.vision().draw(graphics);
    }

    static float area()
    {
        float sum = 0;
        for (int i = 0; i < WalkVision::triangles_num(); ++i) {
            const auto* v = WalkVision::triangles()[i].mVertices;
            sum += std::fabs((v[1].x - v[0].x) * (v[2].y - v[0].y) - (v[1].y - v[0].y) * (v[2].x - v[0].x)) / 2;
        }
        return sum;
    }

    static bool covered(float x, float y)
    {
        for (int i = 0; i < WalkVision::triangles_num(); ++i) {
            const auto* v = WalkVision::triangles()[i].mVertices;
            if (WalkVision::point_in_triangle({v[0].x, v[0].y}, {v[1].x, v[1].y}, {v[2].x, v[2].y}, {x, y}))
                return true;
        }
        return false;
    }

    static std::unique_ptr<MiniGameDriver> driver;
    Walk& game;
    WalkHero& hero;
    Vorn::MemoryImage target;
};

std::unique_ptr<MiniGameDriver> WalkVisionTest::driver;

TEST_F(WalkVisionTest, WithoutWallsThreeTrianglesShowTheWholePicture)
{
    draw();
    ASSERT_EQ(WalkVision::triangles_num(), 3);
    EXPECT_NEAR(area(), kWidth * kRange, 0.5f);
    const auto* apex = WalkVision::triangles()[0].mVertices;
    EXPECT_EQ(apex[0].x, 500);
    EXPECT_EQ(apex[0].u, 0.5f);
    EXPECT_EQ(apex[0].v, 1.0f);
    EXPECT_NE(target.GetBits()[400 * 1024 + 600] & 0xFFFFFF, 0u) << "drawn";
    EXPECT_EQ(hero.vision().radius(), kRange);
}

TEST_F(WalkVisionTest, AWallInsideTheSectorHidesWhatLiesBehindIt)
{
    game.collisions().add_segment({{600, 380}, {600, 420}, true});
    draw();
    // Behind the wall: a trapezoid from 40 pixels wide at the wall to 72 at the far edge.
    EXPECT_NEAR(area(), kWidth * kRange - 80 * (40 + 72) / 2.0f, 1);
    EXPECT_FALSE(covered(650, 400));
    EXPECT_TRUE(covered(560, 400));
    EXPECT_TRUE(covered(650, 340));
    EXPECT_TRUE(covered(650, 460));
    EXPECT_FALSE(hero.vision().sees({650, 400}));
    EXPECT_TRUE(hero.vision().sees({560, 400}));
}

TEST_F(WalkVisionTest, AWallAcrossACornerCutsOnlyTheCorner)
{
    game.collisions().add_segment({{640, 300}, {700, 360}, true});
    draw();
    EXPECT_FALSE(covered(676, 330));
    EXPECT_TRUE(covered(640, 340));
    EXPECT_TRUE(covered(670, 420));
    EXPECT_LT(area(), kWidth * kRange - 100);
    EXPECT_GT(area(), kWidth * kRange - 1500);
}

TEST_F(WalkVisionTest, FencesNeitherCutTheSectorNorHideTheHero)
{
    game.collisions().add_segment({{600, 380}, {600, 420}, false});
    draw();
    EXPECT_EQ(WalkVision::triangles_num(), 3);
    EXPECT_TRUE(hero.vision().sees({650, 400}));
}

TEST_F(WalkVisionTest, TheListHoldsAtMost128Triangles)
{
    for (int i = 0; i < 70; ++i)
        game.collisions().add_segment({{600, 330 + 2.0f * i}, {600, 331 + 2.0f * i}, true});
    const testsupport::ProcessLog log;
    draw();
    EXPECT_LE(WalkVision::triangles_num(), WalkVision::g_triangles_num_max);
    EXPECT_GT(log.count("g_triangles_num_max = 128"), 0u);
}

TEST_F(WalkVisionTest, SightReachesTheRangeAndTheEdgeAngleButNotThePersonItself)
{
    const WalkVision& vision = hero.vision();
    const float half = std::acos(vision.cos_half_angle());
    EXPECT_NEAR(std::sin(half), kWidth / 2 / kRange, 1e-6f);
    struct Case
    {
        const char* what;
        PointF point;
        bool seen;
    };
    const Case cases[] = {
        {"at the range on the facing line", {500 + kRange, 400}, true},
        {"beyond the range", {500 + kRange + 0.01f, 400}, false},
        {"just inside the edge angle", {500 + 100 * std::cos(half - 1e-3f), 400 + 100 * std::sin(half - 1e-3f)}, true},
        {"just outside the edge angle", {500 + 100 * std::cos(half + 1e-3f), 400 + 100 * std::sin(half + 1e-3f)}, false},
        {"behind", {450, 400}, false},
        {"the person's own place", {500, 400}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vision.sees(c.point), c.seen) << c.what;
    // A line passing exactly through a wall's end is caught by one of the
    // two lines a hair beside it.
    game.collisions().add_segment({{600, 400}, {600, 500}, true});
    EXPECT_FALSE(vision.sees({650, 400}));
}

TEST_F(WalkVisionTest, DrawingSeveralVisionsLeavesTheLastOnesTriangles)
{
    game.collisions().add_segment({{600, 380}, {600, 420}, true});
    draw();
    const int hero_count = WalkVision::triangles_num();
    Vorn::Graphics graphics(&target);
    game.persons()[1]->vision().draw(graphics);
    EXPECT_NE(WalkVision::triangles_num(), hero_count);
    EXPECT_EQ(WalkVision::triangles_num(), 3) << "the first guard sees no test wall";
}

// The fan is drawn in the order of its sweep from the facing's left to its
// right, whatever order clipping made its pieces in: equal angles tie, and
// pieces on all sides of the apex still sort, from the facing's back on
// the left round to its back on the right.
TEST(WalkVisionOrder, TheFanSortsBySweepWhateverOrderItWasMadeIn)
{
    const float facing = 0.4f;
    const PointF apex{500, 400};
    const auto piece = [&](float turn) {
        WalkVision::Triangle t{};
        t.mVertices[0].x = apex.x;
        t.mVertices[0].y = apex.y;
        t.mVertices[1].x = apex.x + 100 * std::cos(facing + turn);
        t.mVertices[1].y = apex.y + 100 * std::sin(facing + turn);
        return t;
    };
    const auto turns_of = [&](const std::vector<WalkVision::Triangle>& list) {
        std::vector<float> turns;
        for (const auto& t : list) {
            const float turn = std::atan2(t.mVertices[1].y - apex.y, t.mVertices[1].x - apex.x) - facing;
            turns.push_back(std::round(turn * 100));
        }
        for (float& turn : turns)
            turn = turn > 314 ? turn - 628 : turn < -314 ? turn + 628 : turn;
        return turns;
    };
    struct Case
    {
        const char* what;
        std::vector<float> turns;  // as sorted, in hundredths of a radian
    };
    const Case cases[] = {
        {"a fan with a tie", {-157, -70, 0, 0, 90, 157}},
        {"all round the apex", {-250, 0, 250}},
    };
    for (const Case& c : cases) {
        std::vector<float> order(c.turns.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = float(i);
        do {
            std::vector<WalkVision::Triangle> list;
            for (const float i : order)
                list.push_back(piece(c.turns[std::size_t(i)] / 100));
            WalkVision::sort_by_angle(list.data(), int(list.size()), facing);
            EXPECT_EQ(turns_of(list), c.turns) << c.what;
        } while (std::next_permutation(order.begin(), order.end()));
    }
}

} // namespace
