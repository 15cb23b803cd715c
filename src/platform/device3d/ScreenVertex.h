#pragma once

#include <cstdint>

namespace platform {

// A vertex already in screen space, lit: what the software 3D device draws.
// Pixel centres lie on integer coordinates. z and rhw are carried but not
// used (no depth buffer, no perspective); diffuse and specular are packed
// 0xAARRGGBB; u and v run 0..1 across the texture.
struct ScreenVertex
{
    float x = 0;
    float y = 0;
    float z = 0;
    float rhw = 1;
    uint32_t diffuse = 0;
    uint32_t specular = 0;
    float u = 0;
    float v = 0;
};

static_assert(sizeof(ScreenVertex) == 32, "vertex layout is shared with vertex arrays of 32-byte records");

} // namespace platform
