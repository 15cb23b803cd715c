/*
 * Decides once, in the constructor, whether and how a locked surface can be written. The masks are
 * first turned into channel positions, LayoutOf then picks a layout from them, and the constructor
 * body withdraws it when the memory itself does not fit. The queries below read these results.
 */
#include "framework/graphics/LockedSurface.h"

#include "framework/graphics/DisplayRGBOrder.h"
#include "framework/graphics/NativeDisplay.h"
#include "framework/graphics/SurfacePixelMath.h"

#include <bit>

namespace Vorn {

namespace {

LockedSurface::Channel ChannelOf(uint32_t mask)
{
    // The bit scans would count 32 zeros from both ends of an empty mask and give a width of -32,
    // so it gets the zero channel.
    if (mask == 0)
        return {};
    const int shift = std::countr_zero(mask);
    // 0x07E0 has 5 zeros below and 21 above, so its shift is 5 and its width 32 - 21 - 5 = 6.
    return {mask, shift, 32 - std::countl_zero(mask) - shift};
}

bool Contiguous(const LockedSurface::Channel& c)
{
    // The width runs from the lowest to the highest set bit, so a gap shows: 0x5 has width 3 but
    // is not 7. The width test comes first to keep the shift below 32.
    return c.mMask != 0 && c.mBits <= 8 && (c.mMask >> c.mShift) == (uint32_t{1} << c.mBits) - 1;
}

bool SwappableRedBlue(uint32_t red, uint32_t blue, uint32_t high, uint32_t low)
{
    return (red == high && blue == low) || (red == low && blue == high);
}

LockedSurface::Layout LayoutOf(int bitCount, const LockedSurface::Channel (&c)[3])
{
    const uint32_t red = c[0].mMask, green = c[1].mMask, blue = c[2].mMask;
    if (bitCount == 32)
        return green == 0xFF00 && SwappableRedBlue(red, blue, 0xFF0000, 0xFF) ? LockedSurface::LAYOUT_888
                                                                              : LockedSurface::LAYOUT_NONE;
    if (bitCount != 16)
        return LockedSurface::LAYOUT_NONE;
    for (const auto& channel : c)
        if (!Contiguous(channel) || channel.mMask > 0xFFFF)
            return LockedSurface::LAYOUT_NONE;
    if ((red & green) != 0 || (red & blue) != 0 || (green & blue) != 0)
        return LockedSurface::LAYOUT_NONE;
    if (green == 0x07E0 && SwappableRedBlue(red, blue, 0xF800, 0x1F))
        return LockedSurface::LAYOUT_565;
    if (green == 0x03E0 && SwappableRedBlue(red, blue, 0x7C00, 0x1F))
        return LockedSurface::LAYOUT_555;
    return LockedSurface::LAYOUT_OTHER16;
}

} // namespace

LockedSurface::LockedSurface(uint8_t* bits, int pitch, int width, int height, int bitCount, uint32_t redMask,
                             uint32_t greenMask, uint32_t blueMask)
    : mBits(bits), mPitch(pitch), mWidth(width), mHeight(height), mBitCount(bitCount),
      mChannels{ChannelOf(redMask), ChannelOf(greenMask), ChannelOf(blueMask)},
      mLayout(LayoutOf(bitCount, mChannels))
{
    // Rows must hold the width and keep every pixel aligned to its size.
    const int bytes = bitCount / 8;
    // The 64-bit product keeps a huge width from overflowing the comparison. Negative pitches fail
    // it too, since the width is at least 0 by then.
    if (bits == nullptr || width < 0 || height < 0 || (bytes != 2 && bytes != 4) ||
        pitch < static_cast<int64_t>(width) * bytes || pitch % bytes != 0 ||
        reinterpret_cast<uintptr_t>(bits) % static_cast<uintptr_t>(bytes) != 0)
        mLayout = LAYOUT_NONE;
}

uint32_t LockedSurface::PackedMask() const
{
    return mLayout == LAYOUT_565 ? SurfacePixelMath::kPacked565
           : mLayout == LAYOUT_555 ? SurfacePixelMath::kPacked555
                                   : 0;
}

bool LockedSurface::RGBOrder() const
{
    return gDisplayRGBOrder && mChannels[2].mMask < mChannels[1].mMask && mChannels[1].mMask < mChannels[0].mMask;
}

bool LockedSurface::HasFormatOf(const NativeDisplay& display) const
{
    return display.mBitCount == mBitCount && display.mRedMask == mChannels[0].mMask &&
           display.mGreenMask == mChannels[1].mMask && display.mBlueMask == mChannels[2].mMask;
}

} // namespace Vorn
