#pragma once

#include <cstdint>

namespace Vorn {

// The texture as the textured fillers read it: 32-bit 0xAARRGGBB texels, rows
// of `width` texels back to back. Every texel read is checked against
// `texelCount` alone; an index at or beyond it reads as 0 (transparent black).
struct RasterTexture
{
    const std::uint32_t* bits = nullptr;
    std::uint32_t width = 0;
    std::uint32_t texelCount = 0; // width * height
};

} // namespace Vorn
