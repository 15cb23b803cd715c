/*
 * Checks SurfaceRotatedBlt pixel by pixel: which destination pixels a draw covers, how the
 * filtered source is blended in each format, and when nothing is drawn. DrawOn builds the source
 * image, asks DestinationBox for the area to cover and passes that box to Draw. DrawnRows wraps it
 * for unrotated draws on a small surface, and RunCases feeds tables of cases through DrawnRows.
 * The blend rule depends on the surface format, the tint, the mode and the global
 * gDisplayRGBOrder, so the tests set that flag themselves before they draw.
 */
#include "framework/graphics/DrawMode.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/SurfaceRotatedBlt.h"
#include "PixelHelpers.h"
#include "TestSurface.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Vorn;
using namespace graphicstest;

namespace {

using Rows = std::vector<std::vector<uint32_t>>;

// A 4 × 3 opaque source of distinct colours.
const std::vector<uint32_t> kSource = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF,
                                       0xFF808080, 0xFF102030, 0xFFFF8040, 0xFF000000,
                                       0xFF00FFFF, 0xFFFF00FF, 0xFFFFFF00, 0xFF404040};

// Gives kSource's colours with a new alpha byte. The value has to fit in 8 bits, since the shift
// drops anything above them.
std::vector<uint32_t> WithAlpha(uint32_t alpha)
{
    std::vector<uint32_t> pixels;
    for (const uint32_t p : kSource)
        pixels.push_back(alpha << 24 | (p & 0xFFFFFF));
    return pixels;
}

// The defaults describe the whole 4 × 3 source drawn opaque, untinted and unrotated at (1, 1), so
// a case states just what it changes and {} stands for the plain draw.
struct Draw
{
    std::vector<uint32_t> source = kSource; // 4 pixels wide
    float x = 1, y = 1;
    Rect srcRect = Rect(0, 0, 4, 3);
    Color color = Color::White;
    int mode = DRAWMODE_NORMAL;
    double angle = 0;
    float centerX = 0, centerY = 0;
    bool palettised = false;
};

// Returns void because ASSERT_TRUE leaves the function with a bare return. A failed Palletize
// therefore ends this draw but not the calling test.
void DrawOn(TestSurface& surface, int width, int height, const Draw& d, const Rect& clip)
{
    MemoryImage source;
    SetPixels(source, 4, d.source);
    if (d.palettised)
    {
        ASSERT_TRUE(source.Palletize());
    }
    // The clip acts through the box alone, as Draw is not given it. Both calls must therefore get
    // the same position, source rectangle, angle and centre, or the box no longer matches what is
    // drawn.
    const RectD box =
        SurfaceRotatedBlt::DestinationBox(d.x, d.y, d.srcRect, clip, width, height, d.angle, d.centerX, d.centerY);
    const LockedSurface locked = surface.Locked();
    SurfaceRotatedBlt::Draw(locked, surface.mClamps, source, box, d.x, d.y, d.srcRect, d.color, d.mode, d.angle,
                            d.centerX, d.centerY);
}

// Draws on a 6 × 5 surface and gives rows 1 and 2, where an unrotated draw
// at (1, 1) lands: source columns 1 and 2 and rows 0 and 1, at columns 2 and 3.
Rows DrawnRows(const SurfaceFormat& format, bool rgbOrder, uint32_t background, const Draw& d)
{
    // Set before the surface and the source are built and restored on return, because the flag is
    // global and would otherwise leak into later tests.
    ScopedRGBOrder order(rgbOrder);
    TestSurface surface(format, 6, 5, background);
    DrawOn(surface, 6, 5, d, Rect(0, 0, 6, 5));
    EXPECT_EQ(surface.Row(0), std::vector<uint32_t>(6, background)) << format.name;
    EXPECT_EQ(surface.Row(3), std::vector<uint32_t>(6, background)) << format.name;
    return {surface.Row(1), surface.Row(2)};
}

struct Case
{
    const char* rule;
    SurfaceFormat format;
    bool rgbOrder;
    uint32_t background;
    Draw draw;
    Rows expected;
};

void RunCases(const std::vector<Case>& cases)
{
    for (const Case& c : cases)
        for (const bool palettised : {false, true})
        {
            // A palettised source must give the same pixels as a plain one, so both runs share one
            // expected result.
            Draw d = c.draw;
            d.palettised = palettised;
            EXPECT_EQ(DrawnRows(c.format, c.rgbOrder, c.background, d), c.expected)
                << c.rule << " on " << c.format.name << (palettised ? " (palettised)" : "");
        }
}

// A trace on 888 over white: the green source pixel gives 255 * 254 >> 8 = 253, and the kept
// background adds 255 * 2 >> 8 = 1 to each channel, which makes 0x0001FE01. The pixel 0x102030
// seems to be copied unchanged, but its red is 15 + 1.
TEST(SurfaceRotatedBlt, UnrotatedOpaqueDrawLosesTheEdgeColumnsAndLastRow)
{
    // fx = fy = 1: each pixel takes coverage 254 from its own tap. The packed
    // rules then replace the destination ((256 - 254) >> 3 = 0); the 888 and
    // per-channel rules keep 2/256 of it.
    RunCases({
        {"565 packed", k565, true, 0xFFFF, {}, {{0xFFFF, 0xFFFF, 0x07E0, 0x001F, 0xFFFF, 0xFFFF},
                                                {0xFFFF, 0xFFFF, 0x08E5, 0xFBE7, 0xFFFF, 0xFFFF}}},
        {"555 packed", k555, true, 0x7FFF, {}, {{0x7FFF, 0x7FFF, 0x03E0, 0x001F, 0x7FFF, 0x7FFF},
                                                {0x7FFF, 0x7FFF, 0x0465, 0x7DE7, 0x7FFF, 0x7FFF}}},
        {"888 keeps 2/256, alpha byte 0", k888, true, 0xFFFFFFFF, {},
         {{0xFFFFFFFF, 0xFFFFFFFF, 0x0001FE01, 0x000101FE, 0xFFFFFFFF, 0xFFFFFFFF},
          {0xFFFFFFFF, 0xFFFFFFFF, 0x00102030, 0x00FE8040, 0xFFFFFFFF, 0xFFFFFFFF}}},
        {"per channel", k444, true, 0x0FFF, {}, {{0x0FFF, 0x0FFF, 0x00F0, 0x000F, 0x0FFF, 0x0FFF},
                                                 {0x0FFF, 0x0FFF, 0x0012, 0x0F73, 0x0FFF, 0x0FFF}}},
    });
}

TEST(SurfaceRotatedBlt, WithoutRGBOrderA565SurfaceTakesThePerChannelRule)
{
    // At alpha 250 the coverage is 249: the packed rule keeps (7 >> 3) = 0
    // thirty-seconds of the destination, the per-channel rule 7/256.
    Draw translucent;
    translucent.source = WithAlpha(0xFA);
    // Both cases use the same surface format and differ in the flag alone. In the per-channel case
    // the white background adds 63 * 7 >> 8 = 1 to green but 31 * 7 >> 8 = 0 to red and blue, so
    // pure blue becomes 0x003F instead of 0x001F.
    RunCases({
        {"packed k = (256 - S) >> 3", k565, true, 0xFFFF, translucent,
         {{0xFFFF, 0xFFFF, 0x07C0, 0x001F, 0xFFFF, 0xFFFF}, {0xFFFF, 0xFFFF, 0x08E5, 0xFBE7, 0xFFFF, 0xFFFF}}},
        {"per channel k = 256 - S", k565, false, 0xFFFF, translucent,
         {{0xFFFF, 0xFFFF, 0x07E0, 0x003F, 0xFFFF, 0xFFFF}, {0xFFFF, 0xFFFF, 0x0905, 0xFC07, 0xFFFF, 0xFFFF}}},
    });
}

TEST(SurfaceRotatedBlt, TransparentSourcesAndClearTintsKeepTheColours)
{
    // 16-bit pixels stay; 32-bit pixels in the span keep their colour but
    // lose bits 24-31.
    Draw transparent;
    transparent.source = WithAlpha(0);
    Draw clearTint;
    clearTint.color = Color(255, 128, 0, 0);
    const Rows same16 = {std::vector<uint32_t>(6, 0x1234), std::vector<uint32_t>(6, 0x1234)};
    // The cleared top byte marks columns 2 and 3 as visited although their colour stays.
    const std::vector<uint32_t> row32 = {0xFF123456, 0xFF123456, 0x00123456, 0x00123456, 0xFF123456, 0xFF123456};
    RunCases({
        {"alpha 0, packed", k565, true, 0x1234, transparent, same16},
        {"alpha 0, 888", k888, true, 0xFF123456, transparent, {row32, row32}},
        {"tint alpha 0, tinted rule", k565, true, 0x1234, clearTint, same16},
        {"tint alpha 0, tinted rule", k888, true, 0xFF123456, clearTint, {row32, row32}},
    });
}

TEST(SurfaceRotatedBlt, TintsScaleCoverageByAlphaAndChannelsByColourPlusOne)
{
    Draw tinted;
    tinted.color = Color(255, 128, 0, 200);
    // A trace on 888 for the green source pixel: coverage is 254 * 200 >> 8 = 198, so white keeps
    // 255 * 58 >> 8 = 57. The source's 197 is scaled by 128 + 1 to 197 * 129 >> 8 = 99, and 57 +
    // 99 = 156 = 0x9C. The plus one lets a tint of 255 pass a channel in full.
    RunCases({
        {"tinted", k565, true, 0xFFFF, tinted,
         {{0xFFFF, 0xFFFF, 0x3CC7, 0x39C7, 0xFFFF, 0xFFFF}, {0xFFFF, 0xFFFF, 0x4227, 0xFB47, 0xFFFF, 0xFFFF}}},
        {"tinted", k888, true, 0xFFFFFFFF, tinted,
         {{0xFFFFFFFF, 0xFFFFFFFF, 0x00399C39, 0x00393939, 0xFFFFFFFF, 0xFFFFFFFF},
          {0xFFFFFFFF, 0xFFFFFFFF, 0x00454539, 0x00FE6A39, 0xFFFFFFFF, 0xFFFFFFFF}}},
    });
}

TEST(SurfaceRotatedBlt, AdditiveAddsTheFilteredSourceScaledByTheTint)
{
    // White adds 255/256 of the filtered source; draw mode 2 draws the same.
    const Rows white = {{0xFF000000, 0xFF000000, 0x0000FC00, 0x000000FC, 0xFF000000, 0xFF000000},
                        {0xFF000000, 0xFF000000, 0x000E1F2F, 0x00FC7E3F, 0xFF000000, 0xFF000000}};
    Draw additive;
    additive.mode = DRAWMODE_ADDITIVE;
    Draw multiply;
    multiply.mode = DRAWMODE_MULTIPLY;
    Draw tinted = additive;
    tinted.color = Color(255, 128, 0, 128);
    // A trace of the tinted case: alpha 128 and green 128 combine to 64, the filtered green 253
    // becomes 253 * 64 >> 8 = 63, or 15 in 6 bits, and 32 + 15 = 47 gives 0x85F0. The blue source
    // pixel adds nothing, because the tint's blue is 0.
    RunCases({
        {"additive, white", k888, true, 0xFF000000, additive, white},
        {"mode 2 is additive", k888, true, 0xFF000000, multiply, white},
        {"additive, tinted, saturated", k565, true, 0x8410, tinted,
         {{0x8410, 0x8410, 0x85F0, 0x8410, 0x8410, 0x8410}, {0x8410, 0x8410, 0x8430, 0xFCF0, 0x8410, 0x8410}}},
    });
}

TEST(SurfaceRotatedBlt, RotatedAndFractionalDrawsSampleByTheInverseMapping)
{
    // A 4 × 4 ramp; quarter turn about its centre, and a small turn at a
    // fractional position.
    std::vector<uint32_t> ramp;
    // Green is 16 times the source index, so a sampled pixel tells where it came from: 0x10 is one
    // column and 0x40 one row. Red stays 0x0F above green, and the last pixel reaches exactly 255.
    for (uint32_t i = 0; i < 16; ++i)
        ramp.push_back(0xFF000000 | (0x10 * i + 0x0F) << 16 | (0x10 * i) << 8 | 0x80);
    struct RotatedCase
    {
        SurfaceFormat format;
        float x, y;
        double angle;
        float centerX, centerY;
        Rows expected; // rows 3 to 5
    };
    // In the quarter turn, one step right raises green from 0x5F to 0x9E, about one source row,
    // and one step down lowers it by 0x10, one source column. Swapped or mirrored axes would
    // change these differences.
    const RotatedCase cases[] = {
        {k888, 2, 2, M_PI / 2, 2, 2,
         {std::vector<uint32_t>(8, 0xFF000000),
          {0xFF000000, 0xFF000000, 0xFF000000, 0x006E5F7F, 0x00AD9E7F, 0xFF000000, 0xFF000000, 0xFF000000},
          {0xFF000000, 0xFF000000, 0xFF000000, 0x005E4F7F, 0x009D8E7F, 0xFF000000, 0xFF000000, 0xFF000000}}},
        {k565, 1.5f, 2.25f, 0.3, 1, 1.5f,
         {{0, 0, 0, 0x62AF, 0, 0, 0, 0}, {0, 0, 0x7B4F, 0x9C6F, 0xBD6F, 0, 0, 0}, std::vector<uint32_t>(8, 0)}},
    };
    ScopedRGBOrder order(true);
    for (const RotatedCase& c : cases)
    {
        // The set top byte on 32-bit surfaces exposes visited pixels, since a draw clears it even
        // where the colour does not change.
        const uint32_t background = c.format.bitCount == 32 ? 0xFF000000 : 0;
        TestSurface surface(c.format, 8, 8, background);
        Draw d;
        d.source = ramp;
        d.x = c.x;
        d.y = c.y;
        d.srcRect = Rect(0, 0, 4, 4);
        d.angle = c.angle;
        d.centerX = c.centerX;
        d.centerY = c.centerY;
        DrawOn(surface, 8, 8, d, Rect(0, 0, 8, 8));
        // Together with the loop below this checks all eight rows, so a pixel drawn outside the
        // expected area cannot go unnoticed.
        EXPECT_EQ((Rows{surface.Row(3), surface.Row(4), surface.Row(5)}), c.expected) << c.format.name;
        for (const int row : {0, 1, 2, 6, 7})
            EXPECT_EQ(surface.Row(row), std::vector<uint32_t>(8, background)) << c.format.name << " row " << row;
    }
}

TEST(SurfaceRotatedBlt, DrawsStayInsideTheClipAndTheDestination)
{
    ScopedRGBOrder order(true);
    // A clip reaching past the destination is cut to it.
    for (const SurfaceFormat& format : {k565, k888})
    {
        TestSurface surface(format, 4, 3, 0);
        Draw d;
        d.x = -1.5f;
        d.y = -0.75f;
        d.angle = 0.4;
        d.centerX = 2;
        d.centerY = 1.5f;
        d.mode = DRAWMODE_ADDITIVE;
        DrawOn(surface, 4, 3, d, Rect(-10, -10, 100, 100));
        EXPECT_TRUE(surface.GuardsIntact()) << format.name;
    }
    // Only the clip rectangle changes; a clip the box misses changes nothing.
    TestSurface surface(k565, 6, 5, 0x1234);
    // The clip starts at column 3, so column 2, which the unclipped draw would turn green, keeps
    // the background.
    DrawOn(surface, 6, 5, Draw{}, Rect(3, 0, 3, 5));
    EXPECT_EQ(surface.Row(1), (std::vector<uint32_t>{0x1234, 0x1234, 0x1234, 0x001F, 0x1234, 0x1234}));
    EXPECT_TRUE(SurfaceRotatedBlt::DestinationBox(1, 1, Rect(0, 0, 4, 3), Rect(5, 4, 1, 1), 6, 5, 0, 0, 0).mWidth <= 0);
    // A source rectangle reaching outside the source draws nothing.
    TestSurface untouched(k565, 6, 5, 0x1234);
    Draw outside;
    // Columns 1 to 4 of a source 4 pixels wide: one column too many refuses the whole draw instead
    // of trimming it.
    outside.srcRect = Rect(1, 0, 4, 3);
    DrawOn(untouched, 6, 5, outside, Rect(0, 0, 6, 5));
    // Nor does a source whose pixels cannot be had.
    UnreadableImage unreadable(4, 3);
    const LockedSurface locked = untouched.Locked();
    // The box is given by hand and spans the whole surface, so an empty box cannot be the reason
    // that nothing is drawn.
    SurfaceRotatedBlt::Draw(locked, untouched.mClamps, unreadable, RectD(0, 0, 6, 5), 1, 1, Rect(0, 0, 4, 3),
                            Color::White, DRAWMODE_NORMAL, 0, 0, 0);
    // Covers both refused draws, as they share this surface; row 1 is where a normal draw at (1,
    // 1) would show.
    EXPECT_EQ(untouched.Row(1), std::vector<uint32_t>(6, 0x1234));
}

} // namespace
