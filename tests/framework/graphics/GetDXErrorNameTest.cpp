/*
 * Runs tables of 32-bit result codes through GetDXErrorName, which has two outcomes: a symbolic
 * name for a code it knows, or the code's hexadecimal digits for another. One test covers each
 * outcome, and both write their codes as unsigned literals that pass through a cast first.
 */
#include "framework/graphics/GetDXErrorName.h"

#include <gtest/gtest.h>

#include <cstdint>

using Vorn::GetDXErrorName;

namespace {

// The tables are unsigned because a literal such as 0x887601C2 exceeds the int32_t range; the cast
// keeps the 32 bits and yields a negative number.
int32_t code(uint32_t value) { return static_cast<int32_t>(value); }

} // namespace

TEST(GetDXErrorName, NamesKnownCodesOfEveryFamily)
{
    struct Case { uint32_t code; const char* name; };
    const Case cases[] = {
        {0x887601C2, "DDERR_SURFACELOST"},
        {0x88760091, "DDERR_INVALIDPIXELFORMAT"},
        {0x8876017C, "DDERR_OUTOFVIDEOMEMORY"},
        {0x887600FF, "DDERR_NOTFOUND"},
        {0x88760219, "DDERR_VERTICALBLANKINPROGRESS"},
        {0x8876021C, "DDERR_WASSTILLDRAWING"},
        {0x88760005, "DDERR_ALREADYINITIALIZED"},
        {0x887602BB, "DDERR_DEVICEDOESNTOWNSURFACE"},
        {0x887602BC, "D3DERR_BADMAJORVERSION"},
        {0x88760800, "D3DERR_INVALIDVERTEXFORMAT"},
        {0x88760836, "D3DERR_NOTINBEGINSTATEBLOCK"},
        {0x88780096, "DSERR_BUFFERLOST"},
        {0x887800AA, "DSERR_UNINITIALIZED"},
        // One name for each generic COM value several SDK names share.
        {0x80004001, "DDERR_UNSUPPORTED"},
        {0x80004002, "DSERR_NOINTERFACE"},
        {0x80004005, "DSERR_GENERIC"},
        {0x80040110, "DSERR_NOAGGREGATION"},
        {0x800401F0, "DDERR_NOTINITIALIZED"},
        {0x8007000E, "E_OUTOFMEMORY"},
        {0x80070057, "DDERR_INVALIDPARAMS"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetDXErrorName(code(c.code)), c.name) << std::hex << c.code;
}

// The digits show the 32 bits as unsigned and without padding: -1 gives eight f digits, while 0
// gives a single 0.
TEST(GetDXErrorName, PrintsOtherCodesInLowercaseHexadecimal)
{
    struct Case { uint32_t code; const char* text; };
    const Case cases[] = {
        {0x80070005, "80070005"},
        {0x8876000B, "8876000b"},   // inside the display facility but not a name
        {0x88760825, "88760825"},   // a 3D number the table leaves out
        {0x887800FF, "887800ff"},
        {0, "0"},                   // success codes are not named
        {1, "1"},
        {0xFFFFFFFF, "ffffffff"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetDXErrorName(code(c.code)), c.text);
}
