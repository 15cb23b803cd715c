#pragma once

#include "platform/display/PixelFormat.h"

#include <cstdint>

namespace platform {

// The memory the software 3D device draws into: rows of `pitch` bytes, each
// pixel in `format` (16-, 24- or 32-bit RGB). A display surface binds its
// locked pixels as {address(0, 0), width, height, pitch, format}; the memory
// must stay valid while the device draws.
struct RenderTarget
{
    uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
    PixelFormat format;
};

} // namespace platform
