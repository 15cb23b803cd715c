#pragma once

#include "framework/raster/FixedVertex.h"
#include "framework/raster/RasterTexture.h"
#include "framework/raster/TintColor.h"

namespace Vorn {

// Calls the TriangleFillerTable entry for the five flags and the pixel
// format with (triangle, destBits, destPitch, texture, color). A code other
// than 0x888, 0x565 and 0x555 picks the 0x8888 fillers; an empty entry draws
// nothing.
void PickTriangleFiller(bool textured, bool blended, bool vertexColored, bool tinted,
                        const FixedVertex* triangle, void* destBits, int destPitch,
                        const RasterTexture& texture, const TintColor& color, int pixelFormat,
                        bool filtered);

} // namespace Vorn
