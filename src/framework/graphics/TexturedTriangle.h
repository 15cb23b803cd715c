#pragma once

#include <cstdint>

namespace Vorn {

// A triangle of a textured mesh. Positions are destination pixels, u and v run
// 0..1 across the whole source image; colours are packed ARGB, and 0 in all
// three vertices means the triangle has no vertex colours.
struct TexturedTriangle
{
    struct Vertex
    {
        float x = 0;
        float y = 0;
        float u = 0;
        float v = 0;
        uint32_t color = 0;
    };

    Vertex mVertices[3];
};

} // namespace Vorn
