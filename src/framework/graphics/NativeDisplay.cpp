/*
 * Turns the channel masks of a pixel format into shifts and widths, so that code holding the
 * object need not examine the masks itself.
 */
#include "framework/graphics/NativeDisplay.h"

#include <bit>

namespace Vorn {

namespace {

void ChannelOf(uint32_t mask, int& shift, int& bits)
{
    if (mask == 0) {
        shift = 0;
        bits = 0;
        return;
    }
    shift = std::countr_zero(mask);
    // For mask 0xF800 the shift is 11, the highest bit 15 and the width 5.
    const int highest = 31 - std::countl_zero(mask);
    bits = highest - shift + 1;
}

} // namespace

NativeDisplay::NativeDisplay() = default;

NativeDisplay::~NativeDisplay() = default;

void NativeDisplay::SetPixelFormat(int bitCount, uint32_t redMask, uint32_t greenMask, uint32_t blueMask)
{
    mBitCount = bitCount;
    mRedMask = redMask;
    mGreenMask = greenMask;
    mBlueMask = blueMask;
    ChannelOf(redMask, mRedShift, mRedBits);
    ChannelOf(greenMask, mGreenShift, mGreenBits);
    ChannelOf(blueMask, mBlueShift, mBlueBits);
}

} // namespace Vorn
