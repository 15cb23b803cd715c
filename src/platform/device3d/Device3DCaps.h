#pragma once

#include "platform/display/PixelFormat.h"

#include <cstdint>
#include <vector>

namespace platform {

// What the software 3D device reports about itself and enforces. Tests
// shape other machines by changing a copy before creating the device.
struct Device3DCaps
{
    uint32_t min_texture_width = 1;
    uint32_t min_texture_height = 1;
    uint32_t max_texture_width = 2048;
    uint32_t max_texture_height = 2048;
    uint32_t max_texture_aspect_ratio = 0; // 0: no limit
    uint32_t texture_caps = 0;             // D3DPTEXTURECAPS_*
    std::vector<PixelFormat> texture_formats;

    // The software device: textures up to 2048 square in A8R8G8B8,
    // A4R4G4B4, R5G6B5 and 8-bit palette with alpha.
    static Device3DCaps software();

    bool supports(const PixelFormat& format) const;
};

} // namespace platform
