#pragma once

#include <cstdint>
#include <cstdlib>

namespace lumoratest {

// Whether two 0xAARRGGBB pixels differ by at most 1 in every channel: the
// framework's blending turns 255 into 254 and the like.
inline bool near_pixel(uint32_t a, uint32_t b)
{
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 1)
            return false;
    return true;
}

} // namespace lumoratest
