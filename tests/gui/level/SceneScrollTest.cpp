/*
 * Checks how the scene is scrolled by the pointer, by held keys, and by an automatic run towards a
 * tip. Each step reports its movement through a callback, negative to the left, and the tests
 * collect these calls instead of moving a scene. While an automatic run lasts, it alone produces
 * movement; afterwards keys and zones count again.
 */
#include "gui/level/SceneScroll.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

using vantr::game::gui::SceneScroll;
using vantr::math::Box2;
using vantr::math::Point2;

namespace {

const Box2<int> kSceneBox{0, 0, 1024, 668};
constexpr float kTick = 0.033f;

std::vector<float> one_step(SceneScroll& scroll, Point2<int> pointer)
{
    std::vector<float> moves;
    // The pair holds the speed, 100 units a second, and the width of an edge zone, 200 pixels.
    scroll.step(kSceneBox, pointer, kTick, {100.0f, 200}, [&](float d) { moves.push_back(d); });
    return moves;
}

} // namespace

TEST(SceneScrollTest, ZonesAtTheEdgesOfTheSceneBoxOnly)
{
    struct Case
    {
        Point2<int> pointer;
        std::vector<float> moves;
    };
    const float s = 100.0f * kTick;
    // The zones are columns 0 to 199 and 824 to 1023, since 1024 - 200 = 824. The pointer must
    // also be inside the box, whose last row is 667.
    const Case cases[] = {
        {{199, 300}, {-s}}, {{200, 300}, {}},  {{823, 300}, {}},  {{824, 300}, {s}},
        {{0, 300}, {-s}},   {{1023, 300}, {s}}, {{1024, 300}, {}}, {{-1, 300}, {}},
        {{100, 700}, {}},  // over the panel below the scene
        {{100, 667}, {-s}},
    };
    for (const Case& c : cases) {
        SceneScroll scroll;
        EXPECT_EQ(one_step(scroll, c.pointer), c.moves) << c.pointer.x << "," << c.pointer.y;
    }
}

TEST(SceneScrollTest, KeysScrollAnywhereAndBothKeysCancelOut)
{
    const float s = 100.0f * kTick;
    SceneScroll scroll;
    scroll.set_left_key(true);
    EXPECT_EQ(one_step(scroll, {500, 300}), std::vector<float>{-s});
    scroll.set_right_key(true);
    // Both keys give two calls, left first, which add up to zero; the pointer at row 700 is
    // outside the box and does not matter.
    EXPECT_EQ(one_step(scroll, {500, 700}), (std::vector<float>{-s, s}));
    scroll.clear_keys();
    EXPECT_TRUE(one_step(scroll, {500, 300}).empty());
}

TEST(SceneScrollTest, AutomaticScrollRunsItsRestAndHoldsKeysAndZonesMeanwhile)
{
    SceneScroll scroll;
    scroll.set_left_key(true);
    scroll.start_auto(250.0f);
    std::vector<float> moves;
    // 250 / 3.3 is about 75.8: 75 full steps make 247.5 and the 76th brings the last 2.5. One call
    // a step shows that the held key and the pointer in the left zone add nothing.
    for (int i = 0; i < 76 && scroll.auto_running(); ++i)
        scroll.step(kSceneBox, {10, 300}, kTick, {100.0f, 200}, [&](float d) { moves.push_back(d); });
    EXPECT_FALSE(scroll.auto_running());
    ASSERT_EQ(moves.size(), 76u);
    EXPECT_FLOAT_EQ(moves.front(), 3.3f);
    EXPECT_GT(moves.back(), 0.0f);
    EXPECT_LT(moves.back(), 3.3f);
    EXPECT_NEAR(std::accumulate(moves.begin(), moves.end(), 0.0f), 250.0f, 1e-3f);
    // Once it is over the held key scrolls again.
    EXPECT_EQ(one_step(scroll, {500, 300}), std::vector<float>{-3.3f});
}

TEST(SceneScrollTest, TipScrollGoesTowardsTheWiderGap)
{
    using Boxes = std::vector<Box2<float>>;
    struct Case
    {
        Boxes boxes;
        std::optional<float> rest;
    };
    // A gap runs from the screen's edge to the nearer side of the farthest box, but the result
    // reaches to its outer side. In the third case the gaps are 100 and 300, so it goes right by
    // 1360 - 1024 = 336.
    const Case cases[] = {
        {{{10, 10, 50, 50}, {900, 10, 1000, 50}}, std::nullopt},  // all on the screen
        {{{-340, 0, -300, 40}, {1124, 0, 1160, 40}}, -340.0f},     // gaps 300 and 100: left
        {{{-140, 0, -100, 40}, {1324, 0, 1360, 40}}, 1360.0f - 1024.0f},
        {{{-140, 0, -100, 40}, {1124, 0, 1160, 40}}, std::nullopt},  // a tie
        {{{-500, 0, -450, 40}, {-200, 0, -150, 40}}, -500.0f},       // the farther box on the left
        {{}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SceneScroll::towards(c.boxes, 1024.0f), c.rest);
}
