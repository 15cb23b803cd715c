#pragma once

#include "framework/graphics/Rect.h"

#include <cstddef>
#include <cstdint>

namespace Vorn {

class NativeDisplay;

// A locked display surface as the software workers write it: the lock's pixel
// memory, pitch and pixel format, with the channel positions read from the
// masks. Only layouts whose arithmetic the workers know are drawable: 16-bit
// surfaces with contiguous, separate channels of at most 8 bits, and 32-bit
// surfaces with one byte per channel (either channel order).
class LockedSurface
{
public:
    enum Layout
    {
        LAYOUT_NONE,    // nothing is drawn
        LAYOUT_565,     // 16-bit, 5-6-5 (red and blue may trade places)
        LAYOUT_555,     // 16-bit, 5-5-5 (red and blue may trade places)
        LAYOUT_OTHER16, // 16-bit, any other masks
        LAYOUT_888,     // 32-bit, one byte per channel
    };

    struct Channel
    {
        uint32_t mMask = 0;
        int mShift = 0; // position of the lowest bit
        int mBits = 0;  // width
    };

    // `bits` is the first pixel of the surface, `pitch` the bytes from one row
    // to the next.
    LockedSurface(uint8_t* bits, int pitch, int width, int height, int bitCount, uint32_t redMask,
                  uint32_t greenMask, uint32_t blueMask);

    uint8_t* mBits;
    int mPitch;
    int mWidth;
    int mHeight;
    int mBitCount;
    Channel mChannels[3]; // red, green, blue
    Layout mLayout;

    bool Drawable() const { return mLayout != LAYOUT_NONE; }
    bool Is16Bit() const { return mBitCount == 16; }
    // The packed-channel mask of a 565 or 555 surface, else 0.
    uint32_t PackedMask() const;
    // gDisplayRGBOrder, provided the surface's own masks also order blue below
    // green below red: the packed conversions from 0xAARRGGBB assume it.
    bool RGBOrder() const;
    // The surface has the display's format, the format of native copies.
    bool HasFormatOf(const NativeDisplay& display) const;
    Rect Bounds() const { return Rect(0, 0, mWidth, mHeight); }

    template <class Pixel> Pixel* PixelAt(int x, int y) const
    {
        return reinterpret_cast<Pixel*>(mBits + static_cast<ptrdiff_t>(y) * mPitch) + x;
    }
};

} // namespace Vorn
