#pragma once

#include <cstdint>

namespace platform {

// A transparent colour range in the surface's own pixel values, both ends
// included; source pixels inside it are not copied by keyed blits.
struct ColorKey
{
    uint32_t low = 0;
    uint32_t high = 0;

    bool contains(uint32_t pixel) const { return pixel >= low && pixel <= high; }
};

} // namespace platform
