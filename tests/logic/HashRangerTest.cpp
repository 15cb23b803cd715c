#include "logic/HashRanger.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using vantr::hashranger::HashRanger;

namespace {

// The left edges of the rectangles a query visits, in visiting order.
std::vector<float> lefts_in(const HashRanger& ranger, const HashRanger::Rect& rect)
{
    std::vector<float> lefts;
    ranger.query(rect, [&lefts](const HashRanger::Entry& entry) { lefts.push_back(entry.rect.left); });
    return lefts;
}

} // namespace

TEST(HashRanger, FindsRectanglesReachingInFromAboveOrTheLeftButNotTouchingOnes)
{
    HashRanger ranger(1.0f);
    ranger.insert({0.0f, 0.0f, 50.0f, 5.0f}, {});
    ranger.insert({30.0f, -20.0f, 32.0f, 2.5f}, {});
    ranger.insert({60.0f, 20.0f, 62.0f, 22.0f}, {});
    EXPECT_EQ(lefts_in(ranger, {40.0f, 2.0f, 45.0f, 3.0f}), std::vector<float>{0.0f});
    EXPECT_EQ(lefts_in(ranger, {31.0f, 2.0f, 45.0f, 3.0f}), (std::vector<float>{30.0f, 0.0f}));
    EXPECT_TRUE(lefts_in(ranger, {50.0f, 0.0f, 55.0f, 5.0f}).empty());  // touches the right edge
    EXPECT_TRUE(lefts_in(ranger, {0.0f, 5.0f, 10.0f, 6.0f}).empty());   // touches the bottom edge
}

TEST(HashRanger, TheSearchStaysWideAfterTheLargestRectangleIsGone)
{
    HashRanger ranger(1.0f);
    const HashRanger::Handle wide = ranger.insert({0.0f, 0.0f, 50.0f, 40.0f}, {});
    ranger.insert({45.0f, 38.0f, 46.0f, 39.0f}, {});
    ranger.erase(wide);
    EXPECT_EQ(ranger.size(), 1u);
    EXPECT_EQ(ranger.max_width(), 50.0f);
    EXPECT_EQ(ranger.max_height(), 40.0f);
    EXPECT_EQ(lefts_in(ranger, {45.5f, 38.5f, 47.0f, 40.0f}), std::vector<float>{45.0f});
    EXPECT_TRUE(lefts_in(ranger, {10.0f, 10.0f, 20.0f, 20.0f}).empty());
}

// Heights beyond the rows an int counts fall in the first or the last row,
// and a query with a coordinate that is no number finds nothing.
TEST(HashRanger, FarHeightsShareTheOuterRowsAndAQueryOfNoNumberFindsNothing)
{
    HashRanger ranger(1.0f);
    ranger.insert({0.0f, 3e9f, 10.0f, 3e9f + 512.0f}, {});
    ranger.insert({20.0f, -3e9f, 30.0f, -3e9f + 512.0f}, {});
    ranger.insert({40.0f, 0.0f, 50.0f, 10.0f}, {});
    EXPECT_EQ(lefts_in(ranger, {1.0f, 3e9f + 256.0f, 2.0f, 3e9f + 300.0f}), std::vector<float>{0.0f});
    EXPECT_EQ(lefts_in(ranger, {21.0f, -3e9f + 256.0f, 22.0f, -3e9f + 300.0f}), std::vector<float>{20.0f});
    EXPECT_EQ(lefts_in(ranger, {0.0f, -4e9f, 60.0f, 4e9f}), (std::vector<float>{20.0f, 40.0f, 0.0f}));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(lefts_in(ranger, {nan, 5.0f, 45.0f, 6.0f}).empty());
    EXPECT_TRUE(lefts_in(ranger, {41.0f, nan, 45.0f, 6.0f}).empty());
}
