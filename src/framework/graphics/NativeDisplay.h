#pragma once

#include <cstdint>

namespace Vorn {

// The display's pixel format: what images need to build their copies in the
// display's own layout. The display object derives from it; every field is
// zero until the display has read its primary surface.
class NativeDisplay
{
public:
    int mBitCount = 0;
    uint32_t mRedMask = 0;
    uint32_t mGreenMask = 0;
    uint32_t mBlueMask = 0;
    int mRedBits = 0;
    int mGreenBits = 0;
    int mBlueBits = 0;
    int mRedShift = 0;
    int mGreenShift = 0;
    int mBlueShift = 0;

    NativeDisplay();
    virtual ~NativeDisplay();

    // Stores the bit count and masks; each shift is the mask's lowest set bit
    // and each width runs from there to its highest set bit (0 and 0 for an
    // empty mask).
    void SetPixelFormat(int bitCount, uint32_t redMask, uint32_t greenMask, uint32_t blueMask);
};

} // namespace Vorn
