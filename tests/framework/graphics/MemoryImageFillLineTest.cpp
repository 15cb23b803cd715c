/*
 * Pins down the exact pixels that fills, plain lines, anti-aliased lines and coverage spans leave
 * in a MemoryImage. Each test fills an image with one background value, draws into it, and
 * compares a map of the changed pixels with the expected one, so a stray pixel fails as surely as
 * a missing one. The expected values come from integer arithmetic that truncates, which is why
 * white often ends as 254. Several tests also watch mChangeCount, which rises by one per drawing
 * call even when no pixel changes.
 */
#include "framework/graphics/DrawMode.h"
#include "framework/graphics/MemoryImage.h"
#include "PixelHelpers.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

using namespace Vorn;
using graphicstest::Pixels;
using graphicstest::SetPixels;

namespace {

using PixelMap = std::map<std::pair<int, int>, uint32_t>;

// An image of the given size filled with one value.
void MakeImage(MemoryImage& image, int width, int height, uint32_t fill)
{
    // SetPixels is told only the width; the height follows from the number of values, so the
    // vector must hold whole rows.
    SetPixels(image, width, std::vector<uint32_t>(static_cast<size_t>(width * height), fill));
}

// The pixels that differ from `background`, by (x, y).
PixelMap Changed(MemoryImage& image, uint32_t background)
{
    // A pixel drawn with exactly the background value does not show up here, so a test has to pick
    // a background that differs from the result it expects.
    PixelMap changed;
    const std::vector<uint32_t> pixels = Pixels(image);
    for (int y = 0; y < image.mHeight; ++y)
        for (int x = 0; x < image.mWidth; ++x)
            if (pixels[static_cast<size_t>(y * image.mWidth + x)] != background)
                changed[{x, y}] = pixels[static_cast<size_t>(y * image.mWidth + x)];
    return changed;
}

// Builds the expected map for drawings that leave one value everywhere. Points may come in any
// order, since the map sorts them just as it does in Changed.
PixelMap Uniform(std::initializer_list<std::pair<int, int>> points, uint32_t value)
{
    PixelMap map;
    for (const auto& p : points)
        map[p] = value;
    return map;
}

// Fill blend: na = Da + (255 - Da) a / 255, w = a 255 / na, c = (D (256 - w) + S w) >> 8.
TEST(MemoryImageFillTest, FillRectBlendsByTheColourAlpha)
{
    struct Case
    {
        const char* rule;
        uint32_t background;
        Color color;
        int mode;
        uint32_t expected;
    };
    // Half over opaque black: na = 255, w = 128, and (255 × 128) >> 8 = 127 = 0x7F. Over a
    // transparent pixel na is only 128, so w = 128 × 255 / 128 = 255 and red becomes (255 × 255)
    // >> 8 = 254.
    const Case cases[] = {
        {"opaque colour is written as is", 0x00000000, Color(255, 0, 0, 255), DRAWMODE_NORMAL, 0xFFFF0000},
        {"half over opaque black", 0xFF000000, Color(255, 0, 0, 128), DRAWMODE_NORMAL, 0xFF7F0000},
        {"half over transparent: w = 255", 0x00000000, Color(255, 0, 0, 128), DRAWMODE_NORMAL, 0x80FE0000},
        {"alpha 0 changes nothing", 0xFF123456, Color(255, 255, 255, 0), DRAWMODE_NORMAL, 0xFF123456},
        {"additive mode blends the same", 0xFF000000, Color(255, 0, 0, 128), DRAWMODE_ADDITIVE, 0xFF7F0000},
    };
    for (const Case& c : cases)
    {
        MemoryImage image;
        MakeImage(image, 3, 2, c.background);
        const int count = image.mChangeCount;
        // The rectangle is x, y, width, height, so it covers x 1 and 2 of row 0 and leaves pixels
        // on both sides and below to reveal an overrun.
        image.FillRect(Rect(1, 0, 2, 1), c.color, c.mode);
        // When the result equals the background, as with alpha 0, Changed finds nothing and the
        // expected map has to be empty too.
        EXPECT_EQ(Changed(image, c.background),
                  c.expected == c.background ? PixelMap() : Uniform({{1, 0}, {2, 0}}, c.expected))
            << c.rule;
        EXPECT_EQ(image.mChangeCount, count + 1) << c.rule;
    }
}

TEST(MemoryImageFillTest, FillAndClearStayInsideTheImage)
{
    MemoryImage image;
    MakeImage(image, 3, 2, 0xFF000000);
    // Only row 1 of this rectangle lies in the image, and its 100 columns are cut to x 0..2.
    image.FillRect(Rect(-5, 1, 100, 100), Color(1, 2, 3), DRAWMODE_NORMAL);
    EXPECT_EQ(Changed(image, 0xFF000000), Uniform({{0, 1}, {1, 1}, {2, 1}}, 0xFF010203));
    // Clearing writes 0 rather than blending, so the opaque pixels of column 2 lose their alpha as
    // well.
    image.ClearRect(Rect(2, -1, 5, 5));
    EXPECT_EQ(Changed(image, 0xFF000000), (PixelMap{{{0, 1}, 0xFF010203}, {{1, 1}, 0xFF010203}, {{2, 0}, 0}, {{2, 1}, 0}}));
}

// Normal lines pack each channel as (c × 255 + 127) >> 8, so white is 254.
TEST(MemoryImageLineTest, LinesWalkTheirBresenhamPixels)
{
    struct Case
    {
        const char* rule;
        double x1, y1, x2, y2;
        int mode;
        Color color;
        PixelMap expected;
    };
    // Sloped normal lines give this value, while additive lines and those passed on to FillRect
    // keep the full 0xFFFFFFFF; the colour therefore shows which path a line took.
    const uint32_t white254 = 0xFFFEFEFE;
    // The first line climbs 3 rows in 10 columns: at x 2 the height 0.6 rounds to row 1, and at x
    // 5 the tie 1.5 stays on row 1. Swapping the endpoints must give the same pixels, tie
    // included. With y from 0.75 to 3.75, the normal line is already on row 1 at x 1, the additive
    // one only at x 2.
    const Case cases[] = {
        {"flat, packed white", 0, 0, 10, 3, DRAWMODE_NORMAL, Color(255, 255, 255),
         Uniform({{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 2}, {7, 2}, {8, 2}, {9, 3}, {10, 3}}, white254)},
        {"endpoints swapped", 10, 3, 0, 0, DRAWMODE_NORMAL, Color(255, 255, 255),
         Uniform({{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 2}, {7, 2}, {8, 2}, {9, 3}, {10, 3}}, white254)},
        {"steep", 1, 0, 2, 5, DRAWMODE_NORMAL, Color(255, 255, 255),
         Uniform({{1, 0}, {1, 1}, {1, 2}, {2, 3}, {2, 4}, {2, 5}}, white254)},
        {"normal error starts from the fraction of y", 0, 0.75, 8, 3.75, DRAWMODE_NORMAL, Color(255, 255, 255),
         Uniform({{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 2}, {7, 3}, {8, 3}}, white254)},
        {"additive error ignores the fraction", 0, 0.75, 8, 3.75, DRAWMODE_ADDITIVE, Color(255, 255, 255),
         Uniform({{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 2}, {7, 3}, {8, 3}}, 0xFFFFFFFF)},
        {"horizontal goes through FillRect", 2, 5, 9, 5, DRAWMODE_NORMAL, Color(255, 255, 255),
         Uniform({{2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}, {8, 5}, {9, 5}}, 0xFFFFFFFF)},
        {"vertical goes through FillRect", 3, 4, 3, 1, DRAWMODE_ADDITIVE, Color(255, 255, 255),
         Uniform({{3, 1}, {3, 2}, {3, 3}, {3, 4}}, 0xFFFFFFFF)},
        {"other modes draw nothing", 0, 0, 10, 3, DRAWMODE_MULTIPLY, Color(255, 255, 255), {}},
    };
    for (const Case& c : cases)
    {
        MemoryImage image;
        MakeImage(image, 12, 8, 0xFF000000);
        const int count = image.mChangeCount;
        image.DrawLine(c.x1, c.y1, c.x2, c.y2, c.color, c.mode);
        EXPECT_EQ(Changed(image, 0xFF000000), c.expected) << c.rule;
        EXPECT_EQ(image.mChangeCount, count + 1) << c.rule;
    }
}

TEST(MemoryImageLineTest, LineColourRules)
{
    struct Case
    {
        const char* rule;
        uint32_t background;
        Color color;
        int mode;
        uint32_t expected;
    };
    // Scaled additive case: red 255 × 128 / 255 = 128 plus 16 gives 0x90, green 102 × 128 / 255 =
    // 51 plus 16 gives 0x43, and blue keeps its 0x10.
    const Case cases[] = {
        // c' = (c a + 128) >> 8 = 128, packed (128 × 255 + 127) >> 8 = 127;
        // destination ((D (256 - a) + 127) >> 8) + packed, alpha 255
        {"translucent normal", 0xFF0000FF, Color(255, 0, 0, 128), DRAWMODE_NORMAL, 0xFF7F007F},
        {"translucent normal over transparent", 0x00000000, Color(0, 0, 255, 64), DRAWMODE_NORMAL, 0xFF000040},
        // additive: D + c a / 255, saturated, alpha 255
        {"additive saturates", 0x00C86400, Color(100, 50, 0, 255), DRAWMODE_ADDITIVE, 0xFFFF9600},
        {"additive scaled by alpha", 0x00101010, Color(255, 102, 0, 128), DRAWMODE_ADDITIVE, 0xFF904310},
    };
    for (const Case& c : cases)
    {
        MemoryImage image;
        MakeImage(image, 4, 2, c.background);
        // The line has to slope, because a horizontal or vertical one would go through FillRect
        // and follow the fill blend instead.
        image.DrawLine(0, 0, 3, 1, c.color, c.mode);
        EXPECT_EQ(Changed(image, c.background), Uniform({{0, 0}, {1, 0}, {2, 1}, {3, 1}}, c.expected)) << c.rule;
    }
}

TEST(MemoryImageLineTest, LinesOutsideTheImageDrawOnlyTheirInsidePart)
{
    // The small image acts as an 8 × 4 window at (10, 10) of the large one: each line is drawn in
    // both, shifted by 10 in x and y. Cutting a line at the border must not move the pixels that
    // remain, so the window has to match exactly.
    MemoryImage small, large;
    MakeImage(small, 8, 4, 0xFF000000);
    MakeImage(large, 40, 30, 0xFF000000);
    for (int mode : {DRAWMODE_NORMAL, DRAWMODE_ADDITIVE})
    {
        small.DrawLine(-5, -2, 20, 6, Color(255, 255, 255), mode);
        large.DrawLine(5, 8, 30, 16, Color(255, 255, 255), mode);
        small.DrawLine(3, -20, 4, 30, Color(9, 9, 9), mode);
        large.DrawLine(13, -10, 14, 40, Color(9, 9, 9), mode);
    }
    const PixelMap inLarge = Changed(large, 0xFF000000);
    PixelMap expected;
    for (const auto& [point, value] : inLarge)
        if (point.first >= 10 && point.first < 18 && point.second >= 10 && point.second < 14)
            expected[{point.first - 10, point.second - 10}] = value;
    // Without this check the comparison would also pass if neither image had been drawn on.
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(Changed(small, 0xFF000000), expected);

    // These coordinates do not fit an int, and converting such a double is undefined in C++, so
    // they are a case apart from ordinary clipping.
    small.DrawLine(1e300, 0, -1e300, 3, Color(255, 255, 255), DRAWMODE_NORMAL); // draws nothing
    EXPECT_EQ(Changed(small, 0xFF000000), expected);
}

// Anti-aliased lines: cov = 255 - ((error >> 8) & 0xFF) in 16.16 steps; a
// transparent pixel blended with weight a becomes alpha a, colour 254.
TEST(MemoryImageLineTest, AntiAliasedLinesSpreadCoverage)
{
    auto alphas = [](std::initializer_list<std::pair<std::pair<int, int>, uint32_t>> list) {
        PixelMap map;
        for (const auto& [point, alpha] : list)
            map[point] = alpha << 24 | 0xFEFEFE;
        return map;
    };
    struct Case
    {
        const char* rule;
        double x1, y1, x2, y2;
        PixelMap expected;
    };
    // The first line rises 1/4 row per column, 0x4000 in 16.16. At x 1 the coverage is 255 - 64 =
    // 191, and the neighbour takes the other 64; at x 2 they share 127 and 128. The last pixel
    // repeats the coverage of the step before, here 63, and like the first it has no neighbour.
    const Case cases[] = {
        {"flat: neighbour below", 0, 0, 4, 1,
         alphas({{{0, 0}, 255}, {{1, 0}, 191}, {{1, 1}, 64}, {{2, 0}, 127}, {{2, 1}, 128}, {{3, 0}, 63},
                 {{3, 1}, 192}, {{4, 1}, 63}})},
        {"flat leftwards", 4, 0, 0, 1,
         alphas({{{4, 0}, 255}, {{3, 0}, 191}, {{3, 1}, 64}, {{2, 0}, 127}, {{2, 1}, 128}, {{1, 0}, 63},
                 {{1, 1}, 192}, {{0, 1}, 63}})},
        {"steep: neighbour beside", 0, 0, 1, 4,
         alphas({{{0, 0}, 255}, {{0, 1}, 191}, {{1, 1}, 64}, {{0, 2}, 127}, {{1, 2}, 128}, {{0, 3}, 63},
                 {{1, 3}, 192}, {{1, 4}, 63}})},
        {"swapped so that y grows", 1, 4, 0, 0,
         alphas({{{0, 0}, 255}, {{0, 1}, 191}, {{1, 1}, 64}, {{0, 2}, 127}, {{1, 2}, 128}, {{0, 3}, 63},
                 {{1, 3}, 192}, {{1, 4}, 63}})},
        {"fractional start and wrap", 0.5, 0.5, 4.5, 1.5,
         alphas({{{0, 0}, 191}, {{1, 0}, 127}, {{1, 1}, 128}, {{2, 0}, 63}, {{2, 1}, 192}, {{3, 1}, 255},
                 {{4, 1}, 255}})},
        {"flat on the last row has no neighbour below", 0, 4, 4, 4.5, // y1 = y2 after truncation only
         alphas({{{0, 4}, 255}, {{1, 4}, 223}, {{2, 4}, 191}, {{3, 4}, 159}, {{4, 4}, 159}})},
    };
    for (const Case& c : cases)
    {
        MemoryImage image;
        // Five rows make row 4 the last one, as the final case needs, and the transparent
        // background lets each weight be read straight from the alpha.
        MakeImage(image, 6, 5, 0);
        image.DrawLineAA(c.x1, c.y1, c.x2, c.y2, Color(255, 255, 255), DRAWMODE_NORMAL);
        EXPECT_EQ(Changed(image, 0), c.expected) << c.rule;
    }
}

TEST(MemoryImageLineTest, AntiAliasedTranslucentAndAdditive)
{
    MemoryImage image;
    MakeImage(image, 6, 5, 0);
    // weight (cov × (a + 1)) >> 8: 255 → 127, 191 → 95, 64 → 32
    image.DrawLineAA(0, 0, 4, 1, Color(255, 255, 255, 127), DRAWMODE_NORMAL);
    const PixelMap changed = Changed(image, 0);
    EXPECT_EQ(changed.at({0, 0}), 127u << 24 | 0xFEFEFE);
    EXPECT_EQ(changed.at({1, 0}), 95u << 24 | 0xFEFEFE);
    EXPECT_EQ(changed.at({1, 1}), 32u << 24 | 0xFEFEFE);

    MemoryImage additive;
    MakeImage(additive, 6, 5, 0);
    const int count = additive.mChangeCount;
    // Additive anti-aliased lines leave the pixels alone, yet the call still counts as a change.
    additive.DrawLineAA(0, 0, 4, 1, Color(255, 255, 255), DRAWMODE_ADDITIVE);
    EXPECT_TRUE(Changed(additive, 0).empty());
    EXPECT_EQ(additive.mChangeCount, count + 1);
}

// Weight ((k + 1) × colour alpha) >> 8, then the fill blend.
TEST(MemoryImageFillTest, CoverageWeightsEachSpanPixel)
{
    MemoryImage image;
    MakeImage(image, 5, 3, 0xFF000000);
    const unsigned char map[] = {0, 255, 127, 0, 9, 9, //
                                 255, 255, 255, 255, 9, 9};
    const ScanLine spans[] = {
        {0, 0, 4},   // row 0 of the map: skipped, 254, 126, skipped
        {1, 1, 2},   // map row 1 from column 1
        {2, -3, 20}, // past the map's two rows: read nothing
    };
    // Coverage 255 gives weight (256 × 255) >> 8 = 255, and the blend then yields (255 × 255) >> 8
    // = 254, so full coverage does not reach the 255 of a plain opaque fill. Coverage 127 gives
    // weight 127 and red 126 = 0x7E.
    image.FillScanLinesWithCoverage(spans, 3, Color(255, 0, 0, 255), DRAWMODE_NORMAL, map, 0, 0, 6, 2);
    EXPECT_EQ(Changed(image, 0xFF000000), (PixelMap{{{1, 0}, 0xFFFE0000},
                                                    {{2, 0}, 0xFF7E0000},
                                                    {{1, 1}, 0xFFFE0000},
                                                    {{2, 1}, 0xFFFE0000}}));

    // The map's origin moves the lookup; columns past the stride are not read.
    MemoryImage shifted;
    MakeImage(shifted, 5, 3, 0xFF000000);
    const ScanLine wide[] = {{2, 0, 5}};
    // The byte for (x, y) is at (y - 1) × 3 + (x - 1), so (2, 2) reads index 4, a 9. Its weight is
    // (10 × 128) >> 8 = 5, and blue becomes (255 × 5) >> 8 = 4.
    shifted.FillScanLinesWithCoverage(wide, 1, Color(0, 0, 255, 128), DRAWMODE_NORMAL, map, 1, 1, 3, 2);
    // map row 1 (stride 3) at x 1..3 holds 0, 9, 9: weights 0, 5, 5; x 0 and 4 lie outside the map
    EXPECT_EQ(Changed(shifted, 0xFF000000), Uniform({{2, 2}, {3, 2}}, 0xFF000004));
}

} // namespace
