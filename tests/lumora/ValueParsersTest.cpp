/*
 * Pins down how leniently semicolon-separated numbers are read into points and colours. Each part
 * gives its leading number, spaces before it are skipped and whatever follows it is ignored. A
 * part that is missing or has no number gives 0, and surplus parts are dropped.
 */
#include "lumora/ValueParsers.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using namespace vantr::math;

TEST(ValueParsersTest, NumbersSeparatedBySemicolons)
{
    // "1.9;2" gives 1 because an integer stops at the point. "3,4" is a single part, as a comma
    // does not separate, so y is 0.
    const std::pair<std::string, Point2<int>> points[] = {
        {"10;20", {10, 20}}, {"10", {10, 0}}, {"", {0, 0}}, {" -3; 4x", {-3, 4}},
        {"x;7", {0, 7}},     {"1.9;2", {1, 2}}, {"1;2;3", {1, 2}}, {";5", {0, 5}},
        {" 7 ; -3", {7, -3}}, {"3,4", {3, 0}}, {"abc;4", {0, 4}}, {"+5;-0", {5, 0}},
    };
    for (const auto& [text, point] : points)
        EXPECT_EQ(point2i_from_str(text), point) << text;

    EXPECT_EQ(point2f_from_str("0.5;-1e1"), (Point2<float>{0.5f, -10.0f}));
    EXPECT_EQ(point2f_from_str("2.25"), (Point2<float>{2.25f, 0.0f}));
    EXPECT_EQ(point2f_from_str("1.9;2.9"), (Point2<float>{1.9f, 2.9f})) << "read in double, kept as float";
    EXPECT_EQ(point2f_from_str(" 7 ; x"), (Point2<float>{7.0f, 0.0f}));
    const Point3<float> axis = point3f_from_str("0;0.5;-1");
    EXPECT_EQ(axis.x, 0.0f);
    EXPECT_EQ(axis.y, 0.5f);
    EXPECT_EQ(axis.z, -1.0f);
    EXPECT_EQ(point3f_from_str("1;2").z, 0.0f);

    EXPECT_EQ(vantr::rgb_from_str("255;128;0"), (std::array<int, 3>{255, 128, 0}));
    EXPECT_EQ(vantr::rgb_from_str("255"), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(vantr::rgb_from_str("300;-5;0"), (std::array<int, 3>{300, -5, 0})) << "never clamped";
    // An empty part keeps its place, so 3 stays the third number.
    EXPECT_EQ(vantr::rgb_from_str("1;;3"), (std::array<int, 3>{1, 0, 3}));
}
