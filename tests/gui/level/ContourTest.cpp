// Outline images around an object picture: the smooth and the plain ramp,
// faint pixels counting as farther away, and the black silhouette.

#include "gui/render/Contour.h"
#include "gui/render/ContourParams.h"
#include "gui/render/ImageShadow.h"

#include "framework/graphics/MemoryImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

using vantr::game::gui::ContourParams;
using vantr::game::gui::create_contour;

// The top byte is left at zero, so a test can OR in the expected alpha, and a pixel equal to plain
// kColor was written with alpha 0, unlike an untouched pixel, which is 0.
constexpr std::uint32_t kColor = 0x000A141Eu;  // the outline's red 10, green 20, blue 30

// A picture from rows of alphas (its colour does not matter).
std::unique_ptr<Vorn::MemoryImage> picture(const std::vector<std::vector<int>>& alphas)
{
    // The first row sets the width and the stride, so there must be at least one row and none may
    // be longer than the first, or its pixels would spill into the next row.
    auto image = std::make_unique<Vorn::MemoryImage>();
    image->Create(int(alphas[0].size()), int(alphas.size()));
    for (std::size_t y = 0; y < alphas.size(); ++y)
        for (std::size_t x = 0; x < alphas[y].size(); ++x)
            image->GetBits()[y * alphas[0].size() + x] = (std::uint32_t(alphas[y][x]) << 24) | 0x00FFFFFFu;
    return image;
}

// Takes the whole picture as the region. The result is larger by width on each side, so source
// pixel (x, y) lies at (x + width, y + width) in it.
std::shared_ptr<Vorn::MemoryImage> outline(Vorn::MemoryImage& image, float alpha_k, int width, int alpha_0,
                                           int alpha_1, bool smooth)
{
    ContourParams params;
    params.color = Vorn::Color(10, 20, 30);
    return create_contour(image, {0, 0, image.GetWidth(), image.GetHeight()}, alpha_k, params, width, alpha_0,
                          alpha_1, smooth);
}

std::uint32_t at(const std::shared_ptr<Vorn::MemoryImage>& image, int x, int y)
{
    // Coordinates are not checked against the image, so callers must stay inside the grown size.
    return image->GetBits()[y * image->GetWidth() + x];
}

int alpha(const std::shared_ptr<Vorn::MemoryImage>& image, int x, int y)
{
    return int(at(image, x, y) >> 24);
}

TEST(Contours, SmoothDotFadesFromAlphaZeroNextToItToAlphaOneAtTheWidth)
{
    const auto dot = picture({{255}});
    const auto result = outline(*dot, 0.0f, 3, 255, 0, true);
    ASSERT_EQ(result->GetWidth(), 7);
    ASSERT_EQ(result->GetHeight(), 7);
    EXPECT_EQ(at(result, 3, 3), 0u) << "the dot's own pixel is not copied";
    EXPECT_EQ(at(result, 4, 3), 0xFF000000u | kColor);
    EXPECT_EQ(at(result, 3, 2), 0xFF000000u | kColor);
    // The smooth ramp runs from distance 1 to the width: the diagonal is 1.41 away, and 255 * (3 -
    // 1.41) / 2 is 202 once the fraction is dropped.
    EXPECT_EQ(alpha(result, 4, 4), 202);
    EXPECT_EQ(alpha(result, 2, 2), 202);
    EXPECT_EQ(at(result, 6, 3), kColor) << "at the width: written with alpha 0";
    EXPECT_EQ(at(result, 6, 6), 0u) << "beyond the width: untouched";
    EXPECT_EQ(alpha(result, 5, 5), 21) << "distance 2.83 is within the width";
}

TEST(Contours, RampsOfBothVariants)
{
    struct Case
    {
        const char* name;
        bool smooth;
        int width, alpha_0, alpha_1;
        int dx, dy, expected;  // a neighbour of the dot at (width + dx, width + dy)
    };
    // With width 1 the smooth ramp has no length, so alpha_0 applies alone. The plain ramp starts
    // at distance 0 instead: from 255 to 55 over width 2, distance 1 gives 255 - 200 / 2 = 155 and
    // the diagonal 255 - 200 * 0.707 = 113.
    const Case cases[] = {
        {"smooth, width 1: flat at alpha 0", true, 1, 90, 10, 1, 0, 90},
        {"smooth, width 1: the diagonal is out of reach", true, 1, 90, 10, 1, 1, 0},
        {"smooth, rising ramp", true, 3, 0, 200, 0, 2, 100},
        {"plain: the first ring has moved 1/a", false, 2, 255, 55, 1, 0, 155},
        {"plain: the diagonal", false, 2, 255, 55, 1, 1, 113},
        {"plain: at the width", false, 2, 255, 55, 0, 2, 55},
        {"plain, rising", false, 4, 0, 200, 2, 0, 100},
    };
    for (const Case& c : cases) {
        const auto dot = picture({{255}});
        const auto result = outline(*dot, 0.0f, c.width, c.alpha_0, c.alpha_1, c.smooth);
        EXPECT_EQ(alpha(result, c.width + c.dx, c.width + c.dy), c.expected) << c.name;
    }
}

TEST(Contours, FaintPixelsCountAsFartherAndTakeAShareOfTheOutline)
{
    // A half-transparent edge pixel beside an opaque one takes the outline
    // in proportion to its transparency.
    const auto edge = picture({{255, 127}});
    // Reads the faint pixel itself, at (1 + 2, 0 + 2). The opaque neighbour at distance 1 offers
    // the full 255, of which it takes 255 - 127 = 128.
    EXPECT_EQ(alpha(outline(*edge, 0.0f, 2, 255, 0, true), 3, 2), 128);
    // Halved by the alpha divisor, an opaque dot counts as twice as far.
    const auto dot = picture({{255}});
    // Distance 1 counts as 2, halfway down the ramp from 1 to 3, so 255 / 2 gives 127.
    EXPECT_EQ(alpha(outline(*dot, 1.0f, 3, 255, 0, true), 4, 3), 127);
}

TEST(Contours, RegionWithoutVisiblePixelsGivesTransparentGrownImage)
{
    const auto clear = picture({{0, 0, 0}, {0, 0, 0}});
    for (bool smooth : {true, false}) {
        const auto result = outline(*clear, 0.0f, 4, 255, 0, smooth);
        // 3 + 2 * 4 by 2 + 2 * 4: the image grows even when there is nothing to outline.
        ASSERT_EQ(result->GetWidth(), 11);
        ASSERT_EQ(result->GetHeight(), 10);
        for (int i = 0; i < 110; ++i)
            ASSERT_EQ(result->GetBits()[i], 0u) << smooth;
    }
}

TEST(Contours, RegionReachingPastTheImageReadsNothingThere)
{
    const auto dot = picture({{255}});
    ContourParams params;
    // Both ramp ends are 255, so any pixel the outline reaches would be opaque.
    const auto result = create_contour(*dot, {0, 0, 3, 3}, 0.0f, params, 1, 255, 255, true);
    ASSERT_EQ(result->GetWidth(), 5);
    EXPECT_EQ(alpha(result, 2, 1), 255);
    EXPECT_EQ(at(result, 3, 3), 0u);
}

TEST(Shadows, SilhouetteIsBlackWithTheAlphaScaledAndShiftedBy8)
{
    const auto image = picture({{255, 100, 0}});
    const auto shadow = vantr::game::lib::make_shadow(*image, 128);
    // 255 * 128 >> 8 is 127, not 128. Comparing the whole pixel also proves that the picture's
    // white is gone.
    EXPECT_EQ(at(shadow, 0, 0), 127u << 24);
    EXPECT_EQ(at(shadow, 1, 0), 50u << 24);
    EXPECT_EQ(at(shadow, 2, 0), 0u);
}

} // namespace
