#pragma once

namespace Vorn {

// The raw destination of a strip: the pixel at column 0, row 0, the bytes
// from one row to the next, the size in pixels and the pixel-format code
// (RasterPixelFormat.h). `bits` must be aligned for its pixel size.
struct RasterTarget
{
    void* bits = nullptr;
    int pitch = 0;
    int width = 0;
    int height = 0;
    int pixelFormat = 0;
};

} // namespace Vorn
