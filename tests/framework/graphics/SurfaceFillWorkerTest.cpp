/*
 * Checks the exact pixel values and the bounds of rectangle fills made through SurfaceFillWorker.
 * A test builds a TestSurface whose memory is framed by guard pixels, locks it, hands the lock and
 * the surface's clamp tables to a worker, fills, and reads raw pixels back. The expected values
 * pin the rounding of opaque, translucent and additive fills in 16-bit and 32-bit formats, so a
 * changed bias can show as a one-step difference. The other tests cover clipping and pixel layouts
 * that the worker leaves alone.
 */
#include "framework/graphics/SurfaceFillWorker.h"
#include "TestSurface.h"

#include <gtest/gtest.h>

using namespace Vorn;
using namespace graphicstest;

namespace {

struct FillCase
{
    const char* rule;
    SurfaceFormat format;
    uint32_t dest;
    Color color;
    bool additive;
    // Raw pixel as Get returns it: 16-bit values sit in the low half, and 32-bit results have bits
    // 24-31 cleared even where dest had them set.
    uint32_t expected;
};

TEST(SurfaceFillWorker, FillsWriteTheColourInTheSurfaceFormatWithEachDepthsRounding)
{
    const Color red(255, 0, 0), white(255, 255, 255), orange(255, 128, 0);
    const Color halfOrange(255, 128, 0, 128), faintWhite(255, 255, 255, 1), halfBlack(0, 0, 0, 128);
    // Two traces. Half orange over white on 565: red becomes (255*128 + 128) >> 8 = 128, which
    // gives 15 of 31, the destination gives another 15, and the sum is 30, not 31, because both
    // terms are cut before they are added. Faint white on 888: (255*1 + 127) >> 8 = 1, so the bias
    // is what makes alpha 1 visible.
    const FillCase cases[] = {
        // Opaque 16-bit: ((M + M * c) >> 8) & M reaches the channel maximum.
        {"16-bit opaque (M + M*c) >> 8", k565, 0x1234, red, false, 0xF800},
        {"16-bit opaque (M + M*c) >> 8", k565, 0x1234, white, false, 0xFFFF},
        {"16-bit opaque (M + M*c) >> 8", k555, 0x1234, orange, false, 0x7DE0},
        {"16-bit opaque (M + M*c) >> 8", k444, 0x1234, orange, false, 0x0F70},
        // Opaque 32-bit: (M * c) >> 8, so 255 becomes 254.
        {"32-bit opaque (M*c) >> 8", k888, 0xFF123456, red, false, 0x00FE0000},
        {"32-bit opaque (M*c) >> 8", k888, 0xFF123456, orange, false, 0x00FE7F00},
        // Translucent 16-bit: c' = (c*A + 128) >> 8, destination term rounded by M.
        {"16-bit translucent +128, +M", k565, 0xFFFF, halfOrange, false, 0xF5CF},
        {"16-bit translucent +128, +M", k565, 0xFFFF, halfBlack, false, 0x7BEF},
        {"16-bit translucent +128, +M", k555, 0x7FFF, halfOrange, false, 0x7ACF},
        {"16-bit translucent +128, +M", k444, 0x0FFF, halfOrange, false, 0x0EA7},
        // Translucent 32-bit: c' = (c*A + 127) >> 8, destination unrounded.
        {"32-bit translucent +127, unrounded", k888, 0xFFFFFFFF, halfOrange, false, 0x00FEBF7F},
        {"32-bit translucent +127, unrounded", k888, 0xFF000000, faintWhite, false, 0x00010101},
        {"32-bit translucent +127, unrounded", k888, 0xFFFFFFFF, halfBlack, false, 0x007F7F7F},
        // Additive: table[((c * A / 255) >> (8 - w)) + d], saturated.
        {"additive white saturates", k565, 0x0000, white, true, 0xFFFF},
        {"additive scaled by alpha", k565, 0x8410, halfOrange, true, 0xFE10},
        {"additive scaled by alpha", k555, 0x4210, halfOrange, true, 0x7F10},
        {"additive scaled by alpha", k888, 0xFF808080, halfOrange, true, 0x00FFC080},
        {"additive scaled by alpha", k444, 0x0888, halfOrange, true, 0x0FC8},
    };
    for (const FillCase& c : cases)
    {
        TestSurface surface(c.format, 3, 2, c.dest);
        const LockedSurface locked = surface.Locked();
        const SurfaceFillWorker worker(locked, surface.mClamps);
        if (c.additive)
            worker.AdditiveFillRect(Rect(1, 0, 2, 2), c.color);
        else
            worker.NormalFillRect(Rect(1, 0, 2, 2), c.color);
        // Row 1 is the second row of the fill, so a wrong pitch step shows here; column 0 lies
        // left of the rectangle and must keep dest.
        EXPECT_EQ(surface.Row(1), (std::vector<uint32_t>{c.dest, c.expected, c.expected}))
            << c.rule << " on " << c.format.name;
    }
}

TEST(SurfaceFillWorker, RectanglesAreCutToTheSurface)
{
    for (const SurfaceFormat& format : {k565, k888})
        for (const bool additive : {false, true})
        {
            TestSurface surface(format, 3, 2, 0);
            const LockedSurface locked = surface.Locked();
            const SurfaceFillWorker worker(locked, surface.mClamps);
            // Spans x from -5 up to but not including 2, so columns 0 and 1 are filled and column
            // 2 stays 0.
            const Rect overhanging(-5, -5, 7, 100);
            if (additive)
                worker.AdditiveFillRect(overhanging, Color(255, 255, 255));
            else
                worker.NormalFillRect(overhanging, Color(255, 255, 255, 128));
            EXPECT_TRUE(surface.GuardsIntact()) << format.name << additive;
            EXPECT_NE(surface.Get(1, 1), 0u);
            EXPECT_EQ(surface.Get(2, 1), 0u);
        }
}

TEST(SurfaceFillWorker, UndrawableLayoutsAreNotWritten)
{
    // 16 bits with overlapping masks, 32 bits with 10-bit channels, 24 bits.
    const SurfaceFormat layouts[] = {{"overlap", 16, 0xFC00, 0x07E0, 0x001F},
                                     {"10-10-10", 32, 0x3FF00000, 0x000FFC00, 0x000003FF},
                                     {"24-bit", 24, 0xFF0000, 0xFF00, 0xFF}};
    for (const SurfaceFormat& layout : layouts)
    {
        // The memory holds 32-bit pixels whatever the layout claims, so Row compares all eight
        // bytes and even a partial write shows.
        TestSurface surface(k888, 2, 1, 0x12345678);
        const LockedSurface locked = surface.LockedAs(layout);
        SurfaceFillWorker(locked, surface.mClamps).NormalFillRect(Rect(0, 0, 2, 1), Color(255, 255, 255));
        EXPECT_EQ(surface.Row(0), (std::vector<uint32_t>{0x12345678, 0x12345678})) << layout.name;
    }
}

} // namespace
