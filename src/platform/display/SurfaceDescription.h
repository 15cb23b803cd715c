#pragma once

#include "platform/display/PixelFormat.h"

#include <cstdint>

namespace platform {

// What a surface is or should be. When asking for a surface, `flags` (DDSD_*)
// say which fields are given; a description handed out fills every field
// that applies and says so in `flags`.
struct SurfaceDescription
{
    uint32_t flags = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t pitch = 0;                 // bytes from the start of one row to the next
    uint32_t back_buffer_count = 0;
    uint32_t refresh_rate = 0;         // display modes only
    void* surface = nullptr;           // first pixel of the locked area, while locked
    PixelFormat pixel_format;
    uint32_t caps = 0;                 // DDSCAPS_*
    uint32_t caps2 = 0;                // DDSCAPS2_*
};

} // namespace platform
