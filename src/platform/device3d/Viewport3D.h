#pragma once

#include <cstdint>

namespace platform {

// The part of the render target the device draws into and clears.
struct Viewport3D
{
    uint32_t x = 0;
    uint32_t y = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    float min_z = 0;
    float max_z = 1;
};

} // namespace platform
