// The outlines of an image's visible pixels: one clockwise polyline per
// 8-connected group from its top pixel in its leftmost column, and points
// found by distance along them.

#include "gui/render/ImageContours.h"
#include "gui/render/VisiblePixel.h"

#include "framework/graphics/MemoryImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using vantr::game::gui::ImageContours;
using Point = vantr::math::Point2<int>;
using PointF = vantr::math::Point2<float>;

// An image from rows of text: '#' an opaque pixel, anything else a clear one.
std::unique_ptr<Vorn::MemoryImage> image_of(const std::vector<std::string>& rows)
{
    auto image = std::make_unique<Vorn::MemoryImage>();
    // The first row sets the width, so there must be at least one row and all rows must be equally
    // long; a longer one would spill into the next line of pixels.
    image->Create(int(rows[0].size()), int(rows.size()));
    std::uint32_t* bits = image->GetBits();
    // Clear pixels keep the same colour and differ only in the alpha byte, so visibility can come
    // from alpha alone.
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x)
            bits[y * rows[0].size() + x] = rows[y][x] == '#' ? 0xFF102030u : 0x00102030u;
    return image;
}

// The image is gone when this returns, while the contours are read afterwards; they have to stand
// on their own after build.
ImageContours contours_of(const std::vector<std::string>& rows, Point destination = {0, 0})
{
    auto image = image_of(rows);
    ImageContours contours;
    contours.build(*image, 0.0f, destination, {0, 0, image->GetWidth(), image->GetHeight()});
    return contours;
}

TEST(ImageContours, GroupsAndTheirOutlines)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> rows;
        std::vector<ImageContours::Polyline> lines;
    };
    // Points are in the order of the walk, and a line may pass a pixel twice: the diagonal runs
    // down to (2, 2) and returns through (1, 1). In the two blobs, the one in column 0 comes first
    // although the other reaches higher.
    const Case cases[] = {
        {"nothing visible", {"....", "...."}, {}},
        {"one pixel", {"....", "..#."}, {{{2, 1}}}},
        {"a block: its border clockwise, the middle filled",
         {".....", ".###.", ".###.", ".###."},
         {{{1, 1}, {2, 1}, {3, 1}, {3, 2}, {3, 3}, {2, 3}, {1, 3}, {1, 2}}}},
        {"two blobs, the leftmost column first",
         {"...##", "#..##", "#...."},
         {{{0, 1}, {0, 2}}, {{3, 0}, {4, 0}, {4, 1}, {3, 1}}}},
        {"a diagonal is one group", {"#..", ".#.", "..#"}, {{{0, 0}, {1, 1}, {2, 2}, {1, 1}}}},
        {"a ring's hole gets no outline",
         {"###", "#.#", "###"},
         {{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}}}},
    };
    for (const Case& c : cases) {
        const ImageContours contours = contours_of(c.rows);
        // Stops the test on a wrong count, since the loop below indexes the contours by the
        // expected lines.
        ASSERT_EQ(contours.size(), c.lines.size()) << c.name;
        for (std::size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(contours.polyline(i), c.lines[i]) << c.name;
    }
}

TEST(ImageContours, OnlyTheBoxIsTracedAndPointsArePlacedAtTheDestination)
{
    auto image = image_of({"#####", "#####", "#####"});
    ImageContours contours;
    // Right and bottom are exclusive: the box covers columns 3 and 4 and rows 1 and 2, four pixels
    // in all. The polyline keeps image coordinates, while point_at moves the box's corner (3, 1)
    // to (100, 200).
    contours.build(*image, 0.0f, {100, 200}, {3, 1, 5, 3});
    ASSERT_EQ(contours.size(), 1u);
    EXPECT_EQ(contours.polyline(0), (ImageContours::Polyline{{3, 1}, {4, 1}, {4, 2}, {3, 2}}));
    EXPECT_EQ(contours.point_at(0, 0), PointF(100, 200));

    // A box reaching past the image is cut to it.
    contours.build(*image, 0.0f, {0, 0}, {4, -5, 50, 50});
    ASSERT_EQ(contours.size(), 1u);
    EXPECT_EQ(contours.polyline(0), (ImageContours::Polyline{{4, 0}, {4, 1}, {4, 2}, {4, 1}}));
}

TEST(ImageContours, LengthsAndPointsAlongTheLine)
{
    const ImageContours block = contours_of({"###", "###", "###"}, {10, 20});
    // Eight unit steps, without the closing one.
    EXPECT_FLOAT_EQ(block.length(0), 7.0f);
    struct Case
    {
        float distance;
        PointF point;
    };
    // Distance 3.25 passes (12, 20) at 2 and (12, 21) at 3, then goes a quarter step down to (12,
    // 21.25). Beyond the end the last point (10, 21) is kept, while a negative distance runs
    // backwards along the first step, to (9, 20).
    const Case cases[] = {
        {0.0f, {10, 20}},   {0.5f, {10.5f, 20}}, {2.0f, {12, 20}}, {3.25f, {12, 21.25f}},
        {7.0f, {10, 21}},   {100.0f, {10, 21}},  {-1.0f, {9, 20}},
    };
    for (const Case& c : cases) {
        const PointF p = block.point_at(0, c.distance);
        EXPECT_NEAR(p.x, c.point.x, 1e-4f) << c.distance;
        EXPECT_NEAR(p.y, c.point.y, 1e-4f) << c.distance;
    }

    // Two points joined by one diagonal step; the way back to the start is again not counted.
    const ImageContours diagonal = contours_of({"#.", ".#"});
    EXPECT_FLOAT_EQ(diagonal.length(0), std::sqrt(2.0f));

    // One pixel has no direction to follow, so every distance gives the same place: (1, 1) moved
    // by (5, 5) is (6, 6).
    const ImageContours single = contours_of({"...", ".#."}, {5, 5});
    EXPECT_EQ(single.length(0), 0.0f);
    for (const float d : {-3.0f, 0.0f, 9.0f})
        EXPECT_EQ(single.point_at(0, d), PointF(6, 6));
}

TEST(VisiblePixel, TheBoostRaisesTheSkinThresholdUpTo255)
{
    const float threshold = vantr::game::gui::visible_pixel_alpha();
    // Needed below, where one is taken from the rounded-up threshold: a threshold of zero would
    // give a negative alpha.
    ASSERT_GE(threshold, 1.0f);
    const auto pixel = [](float alpha) { return std::uint32_t(alpha) << 24 | 0x00FFFFFFu; };
    // A boost of 1 doubles the threshold, up to 255. With a threshold of 100, alpha 200 is visible
    // and 199 is not.
    const float boosted = std::min(2 * threshold, 255.0f);
    EXPECT_TRUE(vantr::game::gui::is_visible_pixel(pixel(std::ceil(threshold)), 0.0f));
    EXPECT_FALSE(vantr::game::gui::is_visible_pixel(pixel(std::ceil(threshold) - 1), 0.0f));
    EXPECT_TRUE(vantr::game::gui::is_visible_pixel(pixel(std::ceil(boosted)), 1.0f));
    EXPECT_FALSE(vantr::game::gui::is_visible_pixel(pixel(std::ceil(boosted) - 1), 1.0f));
    // Without the limit of 255 a large boost could push the threshold beyond every possible alpha
    // and hide even opaque pixels.
    EXPECT_TRUE(vantr::game::gui::is_visible_pixel(pixel(255), 10.0f));
}

} // namespace
