/*
 * Checks rectangle overlap in both directions, so that the answer can't depend on which operand
 * makes the call, and the rectangle that encloses two others.
 */
#include "framework/app/widgets/IntRect.h"

#include <gtest/gtest.h>

using Vorn::IntRect;

TEST(IntRectTest, IntersectsIsStrictOnEveryEdge)
{
    const IntRect base(10, 10, 10, 10);
    const struct
    {
        IntRect other;
        bool intersects;
    } cases[] = {
        {IntRect(19, 19, 5, 5), true},   // one pixel of overlap
        {IntRect(20, 10, 5, 5), false},  // touches the right edge
        {IntRect(10, 20, 5, 5), false},  // touches the bottom edge
        {IntRect(5, 10, 5, 5), false},   // touches the left edge
        {IntRect(12, 12, 2, 2), true},   // inside
        {IntRect(0, 0, 40, 40), true},   // around
    };
    for (const auto& c : cases) {
        EXPECT_EQ(base.Intersects(c.other), c.intersects) << c.other.mX << "," << c.other.mY;
        EXPECT_EQ(c.other.Intersects(base), c.intersects) << c.other.mX << "," << c.other.mY;
    }
}

TEST(IntRectTest, UnionReachesTheFarthestEdges)
{
    // The right edges are 15 and 0 and the bottom edges 25 and 40, so the union runs from (-5, 20)
    // to (15, 40), which is 20 by 20.
    EXPECT_EQ(IntRect(10, 20, 5, 5).Union(IntRect(-5, 30, 5, 10)), IntRect(-5, 20, 20, 20));
    EXPECT_EQ(IntRect(0, 0, 10, 10).Union(IntRect(2, 2, 3, 3)), IntRect(0, 0, 10, 10));
}
