/*
 * Pins down the results of the 2D math helpers where a plain formula leaves a choice: malformed
 * text, division by zero, boxes that only touch, parallel lines, and values too large for float
 * steps. Many tests walk a small table of inputs and expected results. They share no state of
 * their own, and the random test sets its seed before drawing.
 */
#include "vantr/Box2.h"
#include "vantr/MathHelpers.h"

#include "platform/system/Rand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

using namespace vantr::math;

TEST(MathTextForm, ReadsIntegerPairs)
{
    struct Case { const char* text; Point2<int> expected; };
    // Each half is read as far as it forms a number, and a missing or unreadable half counts as 0,
    // so "+3;x" gives 3 and 0. A third part is ignored, and values outside the range of int end at
    // its limits instead of wrapping.
    const Case cases[] = {
        {"12;-7", {12, -7}},
        {"12", {12, 0}},
        {"  12 ;  -7  ", {12, -7}},
        {"+3;x", {3, 0}},
        {"abc;5", {0, 5}},
        {"4;5;6", {4, 5}},
        {"", {0, 0}},
        {"99999999999;-99999999999", {std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(point2i_from_str(c.text), c.expected) << '"' << c.text << '"';
}

TEST(MathTextForm, ReadsFloatPairs)
{
    struct Case { const char* text; Point2<float> expected; };
    // The comparison is exact, so " 0.1 " has to give the very float that the literal 0.1f gives.
    // Exponents and a bare leading point are accepted.
    const Case cases[] = {
        {"1.5;-2.25", {1.5f, -2.25f}},
        {" 0.1 ; 2e1 ", {0.1f, 20.0f}},
        {"3", {3.0f, 0.0f}},
        {"x;.5", {0.0f, 0.5f}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(point2f_from_str(c.text), c.expected) << '"' << c.text << '"';
}

TEST(MathPoint, IntegerArithmetic)
{
    // Division truncates toward zero, so -7 / 2 is -3 and not -4.
    EXPECT_EQ(Point2<int>(7, -7) / 2, Point2<int>(3, -3));
    // Dividing by zero is defined here as the zero point, where plain int division would be
    // undefined.
    EXPECT_EQ(Point2<int>(7, -7) / 0, Point2<int>(0, 0));
    EXPECT_EQ(Point2<int>(1, 2) * 3 - Point2<int>(1, 1), Point2<int>(2, 5));
    EXPECT_EQ(length_sq(Point2<int>(3, -4)), 25);
    EXPECT_EQ(dot(Point2<int>(1, 2), Point2<int>(3, 4)), 11);
}

TEST(MathPoint, FloatVectorOperations)
{
    const Vector2<float> v(3.0f, 4.0f);
    EXPECT_FLOAT_EQ(length(v), 5.0f);
    EXPECT_EQ(normalized(v), Vector2<float>(0.6f, 0.8f));
    // The in-place form has to match the copying form exactly, not just closely.
    Vector2<float> w = v;
    normalize(w);
    EXPECT_EQ(w, normalized(v));
    EXPECT_FLOAT_EQ(cross(Vector2<float>(1, 0), Vector2<float>(0, 1)), 1.0f);
    // The negative x axis gives +pi, while directions with negative y give negative angles.
    EXPECT_FLOAT_EQ(angle(Vector2<float>(-1, 0)), std::numbers::pi_v<float>);
    EXPECT_FLOAT_EQ(angle(Vector2<float>(0, -1)), -std::numbers::pi_v<float> / 2);
    // The difference is (0, -4), which scales to length 1 as (0, -1).
    EXPECT_EQ(segment_direction({{1, 1}, {1, -3}}), Vector2<float>(0, -1));
    EXPECT_FLOAT_EQ(segment_length_sq({{1, 1}, {4, 5}}), 25.0f);
}

TEST(MathScalar, Signs)
{
    EXPECT_EQ(sign(0.0f), 0);
    // Negative zero counts as zero, and there is no tolerance around it: 1e-30f is already
    // positive.
    EXPECT_EQ(sign(-0.0f), 0);
    EXPECT_EQ(sign(-0.001f), -1);
    EXPECT_EQ(sign(1e-30f), 1);
    EXPECT_EQ(sign_int(0), 0);
    // The minimum has no positive counterpart in int, so finding its sign by negating it would
    // overflow.
    EXPECT_EQ(sign_int(std::numeric_limits<int>::min()), -1);
}

TEST(MathBox, IntegerBoxContainsItsLeftTopButNotItsRightBottom)
{
    const Box2<int> box(0, 0, 10, 10);
    struct Case { Point2<int> p; bool inside; };
    // (9, 9) is the last point inside a box that ends at 10, so neighbouring boxes that share an
    // edge do not both claim a point on it.
    const Case cases[] = {{{0, 0}, true}, {{9, 9}, true}, {{10, 5}, false}, {{5, 10}, false}, {{-1, 5}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(box.contains(c.p), c.inside) << c.p.x << ',' << c.p.y;
}

TEST(MathBox, IntegerIntersectionOfDisjointBoxesIsEmptyAtTheLeftTop)
{
    struct Case { Box2<int> a, b, expected; };
    // The left top is the larger of the two and the right bottom the smaller, but not less than
    // the left top. For 0..10 and 20..30 that gives left 20 and right 10, which becomes 20: an
    // empty box instead of a negative width, the same in either order.
    const Case cases[] = {
        {{0, 0, 10, 10}, {20, 20, 30, 30}, {20, 20, 20, 20}},
        {{0, 0, 10, 10}, {5, -5, 15, 5}, {5, 0, 10, 5}},
        {{0, 0, 10, 10}, {2, 2, 4, 4}, {2, 2, 4, 4}},
        {{20, 20, 30, 30}, {0, 0, 10, 10}, {20, 20, 20, 20}},
    };
    for (const auto& c : cases)
    {
        Box2<int> box = c.a;
        box.intersect(c.b);
        EXPECT_EQ(box, c.expected);
    }
}

TEST(MathBox, IntegerPlacementKeepsTheSize)
{
    Box2<int> box = Box2<int>::from_position_dimensions({2, 3}, {4, 5});
    EXPECT_EQ(box, Box2<int>(2, 3, 6, 8));
    // The 4 by 5 size is kept, so the right bottom moves to -1 + 4 = 3 and -1 + 5 = 4.
    box.set_position({-1, -1});
    EXPECT_EQ(box, Box2<int>(-1, -1, 3, 4));
    EXPECT_EQ(box.dimensions(), Dimensions2<int>(4, 5));
    box.set_size({1, 2});
    EXPECT_EQ(box, Box2<int>::from_position_size({-1, -1}, 1, 2));
}

TEST(MathBox, FloatBoxesThatOnlyTouchDoNotIntersect)
{
    const Box2<float> box(0, 0, 10, 10);
    struct Case { Box2<float> other; bool intersects; };
    // A shared edge or corner has no area and does not count, while an overlap from 9.5 to 10
    // does, as does a box that encloses the other.
    const Case cases[] = {
        {{10, 0, 20, 10}, false},
        {{0, -10, 10, 0}, false},
        {{10, 10, 20, 20}, false},
        {{9.5f, 9.5f, 20, 20}, true},
        {{-5, -5, 15, 15}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(box.intersects(c.other), c.intersects) << c.other.left << ',' << c.other.top;
}

TEST(MathBox, FloatMoveKeepsTheSize)
{
    Box2<float> box(Point2<float>(1, 2), Point2<float>(4, 6));
    EXPECT_EQ(box, Box2<float>(1, 2, 4, 6)) << "from its two corners";
    EXPECT_EQ(box.center(), Point2<float>(2.5f, 4.0f));
    box.move_to({10, 20});
    EXPECT_EQ(box, Box2<float>(10, 20, 13, 24));
    EXPECT_FLOAT_EQ(box.lx(), 3.0f);
    EXPECT_FLOAT_EQ(box.ly(), 4.0f);
}

TEST(MathLines, IntersectionLiesOnBothLines)
{
    // The second member of a Line is a direction, not a second point; line_from_points() takes two
    // points.
    const Line x_axis{{0, 0}, {1, 0}};
    // Preset to a value no result here has, which shows that parallel lines leave the output
    // untouched.
    Point2<float> out{-9, -9};
    EXPECT_FALSE(intersect_lines(x_axis, Line{{0, 3}, {-2, 0}}, out));
    EXPECT_EQ(out, Point2<float>(-9, -9));

    ASSERT_TRUE(intersect_lines(x_axis, Line{{5, -1}, {0, 2}}, out));
    EXPECT_EQ(out, Point2<float>(5, 0));

    ASSERT_TRUE(intersect_lines(line_from_points({0, 0}, {4, 4}), line_from_points({0, 4}, {4, 0}), out));
    EXPECT_EQ(out, Point2<float>(2, 2));
}

TEST(MathWrap, MovesByWholePeriods)
{
    struct Case { float value, expected; };
    // -0.5 goes up one period to 5.78 and 13 goes down two to 0.44. The upper end is outside the
    // range, so 6.28 becomes 0.
    const Case cases[] = {{-0.5f, 5.78f}, {6.28f, 0.0f}, {13.0f, 0.44f}, {1.0f, 1.0f}, {0.0f, 0.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(wrap_to_range(c.value, 0.0f, 6.28f), c.expected, 1e-5f) << c.value;
}

TEST(MathWrap, EndsForValuesThatStepsCannotReach)
{
    // At 1e30 neighbouring floats lie much further apart than 6.28, so adding or subtracting a
    // period changes nothing and a plain loop would not end. Infinity and NaN do not move either,
    // yet the result must lie in the range.
    for (float value : {1e30f, -1e30f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()})
    {
        const float r = wrap_to_range(value, 0.0f, 6.28f);
        EXPECT_TRUE(r >= 0.0f && r < 6.28f) << value << " -> " << r;
    }
    // Floats near 1e10 are 1024 apart, so the upper bound rounds back to 1e10 and the range has no
    // width. That leaves only the lower bound to check.
    const float r = wrap_to_range(1e10f - 100.0f, 1e10f, 1e10f + 1.0f);
    EXPECT_GE(r, 1e10f);
}

TEST(MathRandom, ReachesBothEndsOfTheUnitRange)
{
    // A fixed seed makes the draws repeatable; the loop ends once both ends have been seen, or
    // after 4194304 draws.
    platform::srand(1);
    bool zero = false;
    bool one = false;
    for (int i = 0; i < (1 << 22) && !(zero && one); ++i)
    {
        const float r = random_unit();
        ASSERT_TRUE(r >= 0.0f && r <= 1.0f);
        zero = zero || r == 0.0f;
        one = one || r == 1.0f;
    }
    EXPECT_TRUE(zero);
    EXPECT_TRUE(one);
}
