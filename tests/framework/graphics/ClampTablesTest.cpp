/*
 * Checks the per-channel tables that cap a value at the display format's maximum: their lengths
 * for 5-, 6- and 8-bit channels, look-ups past the end, and widths that are zero or too large for
 * a table.
 */
#include "framework/graphics/ClampTables.h"
#include "TestSurface.h"

#include <gtest/gtest.h>

using namespace Vorn;
using namespace graphicstest;

namespace {

TEST(ClampTables, EachChannelHoldsTwiceItsMaximumPlusOneSaturatedEntries)
{
    NativeDisplay display;
    SetDisplayFormat(display, k565);
    const ClampTables tables(display);
    // A 5-bit channel tops out at 31, so its table has 2 * 31 + 1 = 63 entries, enough to index
    // the sum of two full values, 62.
    EXPECT_EQ(tables.Table(ClampTables::RED).size(), 63u);
    EXPECT_EQ(tables.Table(ClampTables::GREEN).size(), 127u);
    EXPECT_EQ(tables.Table(ClampTables::BLUE).size(), 63u);
    EXPECT_EQ(tables.Clamp(ClampTables::RED, 31), 31u);
    EXPECT_EQ(tables.Clamp(ClampTables::RED, 32), 31u);
    EXPECT_EQ(tables.Clamp(ClampTables::GREEN, 62), 62u);
    EXPECT_EQ(tables.Clamp(ClampTables::GREEN, 126), 63u);
    // Past the end a look-up gives what a longer table would.
    EXPECT_EQ(tables.Clamp(ClampTables::BLUE, 0xFFFFFFFF), 31u);

    SetDisplayFormat(display, k888);
    EXPECT_EQ(ClampTables(display).Table(ClampTables::GREEN).size(), 511u);
}

TEST(ClampTables, UnsetWidthsClampToZeroAndAbsurdOnesGetNoTable)
{
    NativeDisplay display; // all zero
    display.mGreenBits = 40;
    const ClampTables tables(display);
    // A width of 0 means a maximum of 0, hence 2 * 0 + 1 = 1 entry.
    EXPECT_EQ(tables.Table(ClampTables::RED).size(), 1u);
    EXPECT_TRUE(tables.Table(ClampTables::GREEN).empty());
    EXPECT_EQ(tables.Clamp(ClampTables::GREEN, 5), 0u);
    EXPECT_EQ(ClampTables().Clamp(ClampTables::BLUE, 5), 0u);
}

} // namespace
