#pragma once

#include "framework/raster/FixedVertex.h"
#include "framework/raster/RasterTexture.h"
#include "framework/raster/TintColor.h"

namespace Vorn {

// Fills one triangle, given as three consecutive FixedVertex in any order,
// into the pixels at `destBits` (pixel 0, 0) whose rows lie `destPitch`
// bytes apart. A filler reads its vertices and never changes them, and it
// writes only pixels whose sample points lie inside the triangle's bounding box.
using TriangleFiller = void (*)(const FixedVertex* vertices, void* destBits, int destPitch,
                                const RasterTexture& texture, const TintColor& color);

} // namespace Vorn
