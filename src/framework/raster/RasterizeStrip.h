#pragma once

#include "framework/raster/RasterRect.h"
#include "framework/raster/RasterSource.h"
#include "framework/raster/RasterTarget.h"
#include "framework/raster/RasterVertex.h"
#include "framework/raster/TintColor.h"

namespace Vorn {

// Draws a triangle strip into a raw target: triangle i is (i, i+1, i+2), with
// the last two swapped for odd i. Each triangle is clipped against the clip
// rectangle (its last column and row stay undrawn), converted to fixed point
// and filled through PickTriangleFiller.
//
// texture: the source image or nullptr; a texture makes the strip textured,
//   and blended when it has transparent or semi-transparent pixels or when
//   `filtered` is on.
// color: the draw colour; anything but opaque white tints the strip.
// clipRect: intersected with the target before anything is drawn.
// filtered: bilinear texture filtering; vertexColored: interpolate the
//   vertices' colours.
//
// The draw mode makes no difference to the fill, so it is not taken.
// Triangles with a non-finite coordinate are skipped. Targets whose format
// code is unknown, whose pitch is shorter than a row or whose bits are
// misaligned are not drawn into. Columns and rows from 32767 on are never drawn.
void RasterizeStrip(const RasterVertex* vertices, int vertexCount, const RasterSource* texture,
                    const TintColor& color, const RasterRect& clipRect, const RasterTarget& target,
                    bool filtered, bool vertexColored);

} // namespace Vorn
