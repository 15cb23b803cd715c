#pragma once

#include <cstdint>

namespace Vorn {

// The texture image of a strip: its 32-bit 0xAARRGGBB pixels (rows of
// `width` pixels back to back) and its two alpha flags, which the caller
// brings up to date first (MemoryImage::UpdateAlphaFlags).
struct RasterSource
{
    const std::uint32_t* bits = nullptr;
    int width = 0;
    int height = 0;
    bool hasTransparentPixels = false;     // some pixel has alpha 0
    bool hasSemiTransparentPixels = false; // some pixel has alpha 1..254
};

} // namespace Vorn
