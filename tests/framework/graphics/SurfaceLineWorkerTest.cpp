/*
 * Pins which pixels SurfaceLineWorker touches and what it writes there, for plain, additive and
 * anti-aliased lines. A line is drawn through a locked TestSurface; Changed then gives the set of
 * touched positions, while Get and Row give raw values. Position and rounding are tested apart,
 * because the walk differs between the 32-bit additive line and the 16-bit lines, and the blend
 * arithmetic differs by format. Guard pixels around the surface catch writes from lines that leave
 * it or run along its edge.
 */
#include "framework/graphics/SurfaceLineWorker.h"
#include "TestSurface.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

using namespace Vorn;
using namespace graphicstest;

namespace {

using Pixels = std::set<std::pair<int, int>>;

// The pixels that differ from `background`.
Pixels Changed(const TestSurface& surface, int width, int height, uint32_t background)
{
    // Compares final values, so a pixel written with the background's own value does not count as
    // changed.
    Pixels changed;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (surface.Get(x, y) != background)
                changed.insert({x, y});
    return changed;
}

TEST(SurfaceLineWorker, PlainLineWalksFromTheStartPixelOnePixelPerMajorStep)
{
    // Eleven columns for a major distance of 10: both end columns are drawn, each column once,
    // while the row rises from 0 to 3. Swapping the end points must give this same set.
    const Pixels expected = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2},
                             {6, 2}, {7, 2}, {8, 3}, {9, 3}, {10, 3}};
    for (const bool reversed : {false, true})
    {
        TestSurface surface(k565, 12, 5, 0);
        const LockedSurface locked = surface.Locked();
        const SurfaceLineWorker worker(locked, surface.mClamps);
        if (reversed) // the walk always goes up the major axis
            worker.NormalDrawLine(10.5, 3.5, 0.5, 0.5, Color(255, 255, 255));
        else
            worker.NormalDrawLine(0.5, 0.5, 10.5, 3.5, Color(255, 255, 255));
        EXPECT_EQ(Changed(surface, 12, 5, 0), expected) << reversed;
    }
}

TEST(SurfaceLineWorker, ThirtyTwoBitAdditiveLineStartsItsErrorWithoutTheStartFraction)
{
    // From (0, 0.8) to (6, 2.8): with the fraction the fifth column steps to
    // row 2, without it the step waits one column.
    const Pixels withFraction = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 2}};
    // Differs from withFraction in column 5 alone: row 1 instead of row 2.
    const Pixels plain = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 2}};
    for (const SurfaceFormat& format : {k565, k888})
    {
        TestSurface surface(format, 8, 4, 0);
        const LockedSurface locked = surface.Locked();
        SurfaceLineWorker(locked, surface.mClamps).AdditiveDrawLine(0, 0.8, 6, 2.8, Color(255, 255, 255));
        EXPECT_EQ(Changed(surface, 8, 4, 0), format.bitCount == 32 ? plain : withFraction) << format.name;
    }
    // The opaque line on 565 keeps the start fraction, just as the 16-bit additive line does.
    TestSurface surface(k565, 8, 4, 0);
    const LockedSurface locked = surface.Locked();
    SurfaceLineWorker(locked, surface.mClamps).NormalDrawLine(0, 0.8, 6, 2.8, Color(255, 255, 255));
    EXPECT_EQ(Changed(surface, 8, 4, 0), withFraction);
}

TEST(SurfaceLineWorker, PlainLinePixelsRoundByHalfAMask)
{
    struct Case
    {
        const char* rule;
        SurfaceFormat format;
        uint32_t dest;
        Color color;
        bool additive;
        uint32_t expected;
    };
    const Color white(255, 255, 255), orange(255, 128, 0), halfOrange(255, 128, 0, 128);
    // In channel units, opaque 5-bit white is 31 * 255.5 / 256 = 30.9, cut to 30, and 6-bit green
    // is 62.9, cut to 62, which packs to 0xF7DE. The 16-bit rectangle fill adds a whole M instead
    // and reaches 0xFFFF, so the two roundings are not interchangeable.
    const Case cases[] = {
        // ((M >> 1) + M * c) >> 8: 255 stays one step below the maximum.
        {"opaque (M/2 + M*c) >> 8", k565, 0, white, false, 0xF7DE},
        {"opaque (M/2 + M*c) >> 8", k565, 0, orange, false, 0xF3E0},
        {"opaque (M/2 + M*c) >> 8", k555, 0, white, false, 0x7BDE},
        {"opaque (M/2 + M*c) >> 8", k888, 0, white, false, 0x00FEFEFE},
        {"opaque (M/2 + M*c) >> 8", k444, 0, orange, false, 0x0E70},
        // Translucent: c' = (c*A + 128) >> 8, both terms rounded by M / 2.
        {"translucent, M/2 rounding", k565, 0xFFFF, halfOrange, false, 0xF5CF},
        {"translucent, M/2 rounding", k888, 0xFFFFFFFF, halfOrange, false, 0x00FEBF7F},
        {"translucent, M/2 rounding", k444, 0x0FFF, halfOrange, false, 0x0EA7},
        {"additive, saturated", k565, 0x8410, halfOrange, true, 0xFE10},
        {"additive, saturated", k888, 0xFF808080, halfOrange, true, 0x00FFC080},
    };
    for (const Case& c : cases)
    {
        TestSurface surface(c.format, 3, 3, c.dest);
        const LockedSurface locked = surface.Locked();
        const SurfaceLineWorker worker(locked, surface.mClamps);
        if (c.additive)
            worker.AdditiveDrawLine(0, 0, 2, 2, c.color);
        else
            worker.NormalDrawLine(0, 0, 2, 2, c.color);
        // The diagonal passes through (1, 1), an inner pixel, so the treatment of the ends plays
        // no part. (1, 0) lies beside the line and has to keep dest, since a plain line has no
        // soft edge.
        EXPECT_EQ(surface.Get(1, 1), c.expected) << c.rule << " on " << c.format.name;
        EXPECT_EQ(surface.Get(1, 0), c.dest) << c.rule;
    }
}

TEST(SurfaceLineWorker, PlainLinesNeverWriteOutsideTheSurface)
{
    for (const SurfaceFormat& format : {k565, k888})
    {
        TestSurface surface(format, 4, 3, 0);
        const LockedSurface locked = surface.Locked();
        const SurfaceLineWorker worker(locked, surface.mClamps);
        // All three lines start and end outside: one falls to the right, one runs from right to
        // left, and one is steep and crosses both the top and the bottom edge.
        worker.NormalDrawLine(-3.5, -2.5, 9.5, 6.5, Color(255, 255, 255));
        worker.AdditiveDrawLine(6.5, -1.0, -2.5, 5.0, Color(255, 255, 255));
        worker.NormalDrawLine(1.0, -5.0, 2.0, 9.0, Color(255, 255, 255, 100));
        EXPECT_TRUE(surface.GuardsIntact()) << format.name;
        // Without this, a worker that rejected such lines outright would pass the guard check.
        EXPECT_FALSE(Changed(surface, 4, 3, 0).empty());
    }
}

struct AACase
{
    const char* rule;
    SurfaceFormat format;
    uint32_t dest;
    Color color;
    std::vector<std::vector<uint32_t>> expected; // rows 1 to 3
};

TEST(SurfaceLineWorker, AntiAliasedLineSharesEachStepBetweenTwoPixels)
{
    // From (1.5, 1.5) to (6.5, 3.25) on 8 × 5: x-major, each column split
    // between its row and the row below by the 16.16 fraction.
    const Color white(255, 255, 255), halfRed(255, 0, 0, 128);
    // The line's white on 565 is 30, 62, 30. In column 3 of row 1 its weight is one 32nd: 62 / 32
    // leaves 1 of green and 30 / 32 leaves nothing, hence 0x0020. Half red over white takes 12/32
    // of the colour and 20/32 of the background in the first pixel: red 11 + 19 = 30, green 39,
    // blue 19, which packs to 0xF4F3.
    const AACase cases[] = {
        // Packed: both shares in 32nds, the colour's at most 31/32.
        {"packed 32nds", k565, 0, white,
         {{0x0000, 0xAD95, 0x5AEB, 0x0020, 0x0000, 0x0000, 0x0000, 0x0000},
          {0x0000, 0x0000, 0x8C91, 0xE75C, 0xA554, 0x52AA, 0x0000, 0x0000},
          {0x0000, 0x0000, 0x0000, 0x0000, 0x4228, 0x94D2, 0x52AA, 0x0000}}},
        // The alpha scales the weight: w * (A + 1) >> 8.
        {"packed 32nds, weight scaled by alpha", k565, 0xFFFF, halfRed,
         {{0xFFFF, 0xF4F3, 0xEE38, 0xF7BE, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF},
          {0xFFFF, 0xFFFF, 0xED75, 0xEBEF, 0xECF3, 0xEE79, 0xFFFF, 0xFFFF},
          {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xEEBA, 0xED34, 0xEE79, 0xFFFF}}},
        {"channel pairs, w / 256", k888, 0, white,
         {{0, 0x00BDBDBD, 0x00656565, 0x000B0B0B, 0, 0, 0, 0},
          {0, 0, 0x00979797, 0x00F1F1F1, 0x00B1B1B1, 0x00585858, 0, 0},
          {0, 0, 0, 0, 0x004B4B4B, 0x00A4A4A4, 0x00585858, 0}}},
        {"per channel, w / 256", k444, 0, white,
         {{0, 0x0AAA, 0x0555, 0, 0, 0, 0, 0},
          {0, 0, 0x0888, 0x0DDD, 0x0999, 0x0444, 0, 0},
          {0, 0, 0, 0, 0x0444, 0x0999, 0x0444, 0}}},
    };
    for (const AACase& c : cases)
    {
        TestSurface surface(c.format, 8, 5, c.dest);
        const LockedSurface locked = surface.Locked();
        SurfaceLineWorker(locked, surface.mClamps).NormalDrawLineAA(1.5, 1.5, 6.5, 3.25, c.color);
        // The end columns 1 and 6 get a single pixel, the columns between them two. On 888 those
        // two shares add up to 252, for example 0x65 + 0x97 in column 2.
        for (int row = 1; row <= 3; ++row)
            EXPECT_EQ(surface.Row(row), c.expected[static_cast<size_t>(row - 1)])
                << c.rule << " on " << c.format.name << ", row " << row;
        // Height 1 limits this scan to row 0, the row above the line.
        EXPECT_EQ(Changed(surface, 8, 1, c.dest), Pixels{});
    }
}

TEST(SurfaceLineWorker, AntiAliasedLineEdgeCases)
{
    const Color white(255, 255, 255);
    {
        // Both ends in one pixel: drawn twice with the start's weight 220.
        TestSurface surface(k888, 4, 4, 0);
        const LockedSurface locked = surface.Locked();
        SurfaceLineWorker(locked, surface.mClamps).NormalDrawLineAA(2.2, 2.7, 2.8, 2.1, white);
        EXPECT_EQ(Changed(surface, 4, 4, 0), (Pixels{{2, 2}}));
        // The first pass gives 254 * 220 >> 8 = 218. The second adds 218 * 36 >> 8 = 30 of what is
        // already there, so the result is 248, or 0xF8; one pass alone would leave 0xDA.
        EXPECT_EQ(surface.Get(2, 2), 0x00F8F8F8u);
    }
    {
        // x-major along the last row: nothing below it.
        TestSurface surface(k565, 8, 4, 0);
        const LockedSurface locked = surface.Locked();
        SurfaceLineWorker(locked, surface.mClamps).NormalDrawLineAA(0.5, 3.0, 7.5, 3.9, white);
        // The shares that belong to row 4 are dropped, not folded back, so the row darkens from
        // 31/32 of white as the line sinks.
        EXPECT_EQ(surface.Row(3),
                  (std::vector<uint32_t>{0xEF9D, 0xCE99, 0xAD95, 0x8C91, 0x73AE, 0x52AA, 0x31A6, 0x31A6}));
        EXPECT_TRUE(surface.GuardsIntact());
    }
    {
        // y-major going left into column 0: no neighbour left of it.
        TestSurface surface(k565, 3, 4, 0);
        const LockedSurface locked = surface.Locked();
        SurfaceLineWorker(locked, surface.mClamps).NormalDrawLineAA(1.9, 0.0, 0.0, 3.0, white);
        EXPECT_EQ(surface.Row(1), (std::vector<uint32_t>{0x94D2, 0x52AA, 0x0000}));
        // In row 2 the second share would fall in column -1, a guard pixel; it is dropped and
        // column 0 takes its own share alone.
        EXPECT_EQ(surface.Row(2), (std::vector<uint32_t>{0xAD95, 0x0000, 0x0000}));
        EXPECT_TRUE(surface.GuardsIntact());
    }
    {
        // Ends in one row but the end slightly above the start: the fraction
        // never runs backwards into the next row.
        TestSurface surface(k888, 8, 3, 0);
        const LockedSurface locked = surface.Locked();
        SurfaceLineWorker(locked, surface.mClamps).NormalDrawLineAA(0.0, 1.9, 7.0, 1.1, white);
        // One pixel for each of the 8 columns; a share spilled into row 2 would raise the count.
        EXPECT_EQ(Changed(surface, 8, 3, 0).size(), 8u);
        EXPECT_EQ(surface.Get(3, 1), 0x00FDFDFDu); // weight 255 of 0xFE
    }
    {
        // Lines far outside write nothing outside the surface.
        TestSurface surface(k565, 4, 4, 0);
        const LockedSurface locked = surface.Locked();
        const SurfaceLineWorker worker(locked, surface.mClamps);
        worker.NormalDrawLineAA(-20.5, -3.25, 30.5, 9.75, white);
        worker.NormalDrawLineAA(5.5, -10.0, -3.5, 20.0, white);
        EXPECT_TRUE(surface.GuardsIntact());
    }
}

} // namespace
