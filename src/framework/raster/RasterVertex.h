#pragma once

#include <cstdint>

namespace Vorn {

// One vertex of a strip handed to RasterizeStrip, in destination pixels:
// the pixel in column c, row r is sampled at x = c, y = r.
struct RasterVertex
{
    float x = 0.0f;
    float y = 0.0f;
    float u = 0.0f;          // fraction of the texture's width (0 left edge, 1 right edge)
    float v = 0.0f;          // fraction of the texture's height
    std::uint32_t color = 0; // 0xAARRGGBB
};

} // namespace Vorn
