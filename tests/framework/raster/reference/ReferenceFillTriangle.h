#pragma once

#include "reference/ReferenceFillStage.h"
#include "framework/raster/TriangleFiller.h"
#include "framework/raster/TriangleWalk.h"

#include <cstdint>

namespace Vorn::reference {

// As the rasteriser had it before its fast paths, kept unchanged beside the
// tests as the reference that the fillers must match pixel for pixel.

// Untextured triangles without vertex colours are not drawn, in any format.
inline void FillTriangleFlat(const FixedVertex*, void*, int, const RasterTexture&, const TintColor&)
{
}

inline std::int32_t TintVertexChannel(std::int32_t channel, int tint)
{
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(channel) * static_cast<std::uint32_t>(tint)) >> 8);
}

// The filler for one destination format and one set of fill flags; every
// entry of TriangleFillerTable is an instantiation of it or FillTriangleFlat.
template <int Format, unsigned Flags>
void FillTriangle(const FixedVertex* vertices, void* destBits, int destPitch, const RasterTexture& texture,
                  const TintColor& color)
{
    const FillStage<Format, Flags> stage(texture, color);
    if constexpr ((Flags & kFillTinted) != 0 && (Flags & kFillTextured) == 0) {
        // Untextured: the tint scales the filler's own copies of the vertex
        // colours once per triangle, so a fan sharing vertices is tinted once.
        FixedVertex tinted[3] = {vertices[0], vertices[1], vertices[2]};
        for (FixedVertex& vertex : tinted) {
            vertex.a = TintVertexChannel(vertex.a, color.alpha);
            vertex.r = TintVertexChannel(vertex.r, color.red);
            vertex.g = TintVertexChannel(vertex.g, color.green);
            vertex.b = TintVertexChannel(vertex.b, color.blue);
        }
        WalkTriangle(tinted, destBits, destPitch, stage);
    } else {
        WalkTriangle(vertices, destBits, destPitch, stage);
    }
}

} // namespace Vorn::reference
