/*
 * Checks how LockedSurface judges a piece of locked memory from its pitch, size, depth and channel
 * masks. The tests describe a surface either through a TestSurface or straight to the constructor
 * over a plain buffer, then read back the derived layout, channel shifts, drawability, channel
 * order and match with a display. A refusal shows as LAYOUT_NONE or as Drawable() being false, not
 * as an exception.
 */
#include "framework/graphics/LockedSurface.h"
#include "TestSurface.h"

#include <gtest/gtest.h>

using namespace Vorn;
using namespace graphicstest;

namespace {

TEST(LockedSurface, LayoutFollowsTheWholeMasksNotTheGreenMaskAlone)
{
    struct Case
    {
        SurfaceFormat format;
        LockedSurface::Layout expected;
    };
    const Case cases[] = {
        {k565, LockedSurface::LAYOUT_565},
        {{"bgr565", 16, 0x001F, 0x07E0, 0xF800}, LockedSurface::LAYOUT_565},
        {k555, LockedSurface::LAYOUT_555},
        {k444, LockedSurface::LAYOUT_OTHER16},
        // Green as in 565 but red and blue 4 bits wide: another layout.
        {{"4-6-4", 16, 0xF000, 0x07E0, 0x000F}, LockedSurface::LAYOUT_OTHER16},
        {k888, LockedSurface::LAYOUT_888},
        {{"bgr888", 32, 0x0000FF, 0x00FF00, 0xFF0000}, LockedSurface::LAYOUT_888},
        {{"overlapping", 16, 0xFC00, 0x07E0, 0x001F}, LockedSurface::LAYOUT_NONE},
        {{"split mask", 16, 0xF801, 0x07E0, 0x001E}, LockedSurface::LAYOUT_NONE},
        {{"missing channel", 16, 0xF800, 0x07E0, 0}, LockedSurface::LAYOUT_NONE},
        {{"9-bit channel", 16, 0xFF80, 0x0070, 0x000F}, LockedSurface::LAYOUT_NONE},
        {{"10-10-10", 32, 0x3FF00000, 0x000FFC00, 0x000003FF}, LockedSurface::LAYOUT_NONE},
        {{"24-bit", 24, 0xFF0000, 0xFF00, 0xFF}, LockedSurface::LAYOUT_NONE},
        {{"8-bit", 8, 0xE0, 0x1C, 0x03}, LockedSurface::LAYOUT_NONE},
    };
    for (const Case& c : cases)
    {
        // The memory is the same k888 surface for each case, so only the format given to LockedAs
        // can change the layout.
        TestSurface surface(k888, 2, 2);
        EXPECT_EQ(surface.LockedAs(c.format).mLayout, c.expected) << c.format.name;
    }
    TestSurface surface565(k565, 1, 1);
    const LockedSurface s565 = surface565.Locked();
    EXPECT_EQ(s565.mChannels[0].mShift, 11);
    EXPECT_EQ(s565.mChannels[1].mBits, 6);
    // Green moves to the upper half as 0x07E0 while red and blue share the lower one, 0xF800 |
    // 0x001F = 0xF81F, which leaves free bits between the channels.
    EXPECT_EQ(s565.PackedMask(), 0x07E0F81Fu);
}

TEST(LockedSurface, MemoryThatCannotHoldTheRowsIsNotDrawable)
{
    std::vector<uint32_t> memory(64);
    uint8_t* bits = reinterpret_cast<uint8_t*>(memory.data());
    struct Case
    {
        const char* what;
        uint8_t* bits;
        int pitch, width, height, bitCount;
    };
    // Four 32-bit pixels need 16 bytes a row: 12 is too short, and 18 is long enough but puts the
    // second row off a 4-byte boundary.
    const Case cases[] = {
        {"null pixels", nullptr, 16, 4, 4, 32},
        {"pitch below the width", bits, 12, 4, 4, 32},
        {"pitch not whole pixels", bits, 18, 4, 4, 32},
        {"misaligned first pixel", bits + 2, 16, 4, 4, 32},
        {"negative size", bits, 16, -1, 4, 32},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(LockedSurface(c.bits, c.pitch, c.width, c.height, c.bitCount, 0xFF0000, 0xFF00, 0xFF).Drawable())
            << c.what;
    EXPECT_TRUE(LockedSurface(bits, 16, 4, 4, 32, 0xFF0000, 0xFF00, 0xFF).Drawable());
}

TEST(LockedSurface, RGBOrderNeedsTheDisplayFlagAndTheSurfacesOwnOrder)
{
    const SurfaceFormat bgr565{"bgr565", 16, 0x001F, 0x07E0, 0xF800};
    for (const bool flag : {false, true})
    {
        ScopedRGBOrder order(flag);
        TestSurface rgb(k565, 1, 1), bgr(bgr565, 1, 1);
        EXPECT_EQ(rgb.Locked().RGBOrder(), flag);
        EXPECT_FALSE(bgr.Locked().RGBOrder());
    }
}

TEST(LockedSurface, HasFormatOfComparesDepthAndMasksWithTheDisplay)
{
    TestSurface surface(k565, 1, 1);
    EXPECT_TRUE(surface.Locked().HasFormatOf(surface.mDisplay));
    EXPECT_FALSE(surface.LockedAs(k555).HasFormatOf(surface.mDisplay));
    // The masks stay those of 565 and only the depth goes from 16 to 32, so comparing masks alone
    // would still report a match.
    SetDisplayFormat(surface.mDisplay, {"565 in 32", 32, 0xF800, 0x07E0, 0x001F});
    EXPECT_FALSE(surface.Locked().HasFormatOf(surface.mDisplay));
}

} // namespace
