// Area-weighted resampling through textured triangles, and the clipped image
// draws.

#include "lumora/ImageDrawing.h"
#include "lumora/ImageResampling.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace vantr::lumora;
using Point = vantr::math::Point2<float>;

namespace {

// Pixels are laid out as alpha, red, green, blue from the top byte down. The fill writes width *
// height values in one run, so rows follow each other without gaps.
std::unique_ptr<Vorn::MemoryImage> filled(int width, int height, uint32_t pixel)
{
    auto image = std::make_unique<Vorn::MemoryImage>();
    image->Create(width, height);
    std::fill_n(image->GetBits(), width * height, pixel);
    return image;
}

} // namespace

TEST(ClippedArea, CoverageOfAPixel)
{
    // The long side runs along x + y = 9. Pixel (2, 2) ends at the corner (3, 3), whose sum is 6,
    // so it lies wholly inside.
    const Polygon big_triangle = {{-1, -1}, {10, -1}, {-1, 10}};
    EXPECT_FLOAT_EQ(clipped_area(big_triangle, {2, 2}), 1.0f);
    EXPECT_FLOAT_EQ(clipped_area(big_triangle, {20, 2}), 0.0f);

    // The diagonal of a square splits its pixels; the halves add up to 1.
    const Polygon lower = {{0, 0}, {4, 4}, {0, 4}};
    const Polygon upper = {{0, 0}, {4, 0}, {4, 4}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(clipped_area(lower, {i, i}), 0.5f, 1e-5) << i;
        EXPECT_NEAR(clipped_area(lower, {i, i}) + clipped_area(upper, {i, i}), 1.0f, 1e-5) << i;
    }

    // Vertices exactly on the pixel's edges: kept once, not twice.
    const Polygon on_edges = {{1, 1}, {2, 1}, {2, 2}, {1, 2}};
    EXPECT_FLOAT_EQ(clipped_area(on_edges, {1, 1}), 1.0f);
    // The neighbouring pixel shares only the edge x = 1 with the square, and an edge has no area.
    EXPECT_FLOAT_EQ(clipped_area(on_edges, {0, 1}), 0.0f);
    // Two vertices make a line, not a polygon, and must give 0.
    EXPECT_FLOAT_EQ(clipped_area({{0, 0}, {1, 1}}, {0, 0}), 0.0f);
}

TEST(AverageColor, AnEvenColourAveragesToItselfAndNoAreaToNothing)
{
    auto source = filled(4, 4, 0xFF336699);
    // The corners are off the pixel grid but inside the 4 by 4 source, so partly covered pixels
    // are weighted by their share. The sum has to be divided by the area covered, or alpha would
    // not come back as 255.
    const Point quad[4] = {{0.5f, 0.25f}, {3.5f, 0.75f}, {3.0f, 3.5f}, {0.25f, 2.0f}};
    const ColorAccumulator color = average_color(*source, quad);
    EXPECT_NEAR(color.red, 0x33, 1e-3);
    EXPECT_NEAR(color.blue, 0x99, 1e-3);
    EXPECT_NEAR(color.alpha, 255, 1e-3);

    // These points lie on one diagonal and cover nothing, so there is no area to divide by and the
    // result must be zero.
    const Point flat[4] = {{1, 1}, {2, 2}, {3, 3}, {1, 1}};
    EXPECT_EQ(average_color(*source, flat).alpha, 0.0f);
}

TEST(ResampleTriangle, TwoTrianglesOfAQuadFillItAndSumsAreClamped)
{
    auto source = filled(2, 2, 0xFF204080);
    auto destination = filled(3, 3, 0);
    // Each vertex pairs a place in destination pixels (0 to 3) with a place in the source given as
    // a fraction (0 to 1).
    const TexturedVertex a(0, 0, 0, 0), b(3, 0, 1, 0), c(3, 3, 1, 1), d(0, 3, 0, 1);
    resample_triangle(*destination, *source, a, b, c);
    // The second triangle shares the edge from a to c. Triangles add to the destination, so it has
    // to start at 0, and pixels on that diagonal get their full value only from both halves.
    resample_triangle(*destination, *source, a, c, d);
    for (int i = 0; i < 9; ++i)
    {
        // Each half is truncated as it is added: where the halves meet a
        // unit or two may go.
        const uint32_t pixel = destination->GetBits()[i];
        EXPECT_NEAR(static_cast<int>(pixel >> 24), 255, 2) << i;
        EXPECT_NEAR(static_cast<int>(pixel & 0xFF), 0x80, 2) << i;
    }

    // Added to what is there, each component stops at 255.
    auto bright = filled(1, 1, 0xFFF0F0F0);
    // The triangle's long side passes through (1, 1), so the single pixel is fully covered. Even
    // the smallest sum, 0xF0 + 0x20 = 272, is over 255; without the stop it would carry into the
    // next component.
    resample_triangle(*bright, *source, {0, 0, 0, 0}, {2, 0, 1, 0}, {0, 2, 0, 1});
    EXPECT_EQ(bright->GetBits()[0], 0xFFFFFFFFu);

    // A flat triangle adds nothing.
    auto untouched = filled(2, 2, 0x01020304);
    resample_triangle(*untouched, *source, {0, 0, 0, 0}, {1, 1, 1, 1}, {2, 2, 1, 1});
    EXPECT_EQ(untouched->GetBits()[3], 0x01020304u);

    std::ostringstream text;
    text << TexturedVertex(1.5f, 2, 0.25f, 1);
    EXPECT_EQ(text.str(), "pixel = (1.5; 2)   texel = (0.25; 1)");
}

TEST(ImageDrawing, OpacityClipAndTranslation)
{
    auto image = filled(2, 2, 0xFFFFFFFF);
    const auto draw = [&](float opacity, float x, float y) {
        auto target = filled(4, 4, 0xFF000000);
        Vorn::Graphics graphics(target.get());
        // Translation and position add up to 2.4, and the image lands on whole columns 2 and 3:
        // column 2 is at full brightness, not 60 percent. The clip ends before column 3, so the
        // image's right half is cut off.
        graphics.mTransX = 1;
        graphics.mClipRect = Vorn::Rect(0, 0, 3, 4);
        draw_image_alpha(image.get(), &graphics, x, y, opacity, 0);
        // The pixels are copied out because the target is destroyed when the lambda returns.
        return std::vector<uint32_t>(target->GetBits(), target->GetBits() + 16);
    };
    const std::vector<uint32_t> full = draw(1, 1.4f, 0);
    EXPECT_EQ(full, draw(2, 1.4f, 0)) << "an opacity above 1 counts as 1";
    EXPECT_GE(full[2] & 0xFF, 254u);
    EXPECT_EQ(full[1] & 0xFF, 0u);
    EXPECT_EQ(full[3] & 0xFF, 0u) << "clipped";
    EXPECT_EQ(draw(0, 0, 0), std::vector<uint32_t>(16, 0xFF000000)) << "opacity 0 draws nothing";
    // At x = 0 the translation alone puts the image in columns 1 and 2. White at half opacity over
    // black gives about 128.
    const std::vector<uint32_t> half = draw(0.5f, 0, 0);
    EXPECT_NEAR(static_cast<int>(half[1] & 0xFF), 128, 2);

    // The null image has to be noticed before the graphics is touched, since that is null too.
    draw_image(nullptr, nullptr, 0, 0);
    auto target = filled(4, 4, 0);
    Vorn::Graphics graphics(target.get());
    draw_image_scaled(image.get(), &graphics, 0, 0, 1, 2, 0);
    // Index 15 is the bottom right pixel of the target, reached only because the 2 by 2 image is
    // doubled to 4 by 4.
    EXPECT_GE(target->GetBits()[15] & 0xFF, 254u);
    // A width of 0 leaves nothing to draw; the test only asks that the call returns.
    draw_image_stretched(image.get(), &graphics, 0, 0, 0, 3);
}
