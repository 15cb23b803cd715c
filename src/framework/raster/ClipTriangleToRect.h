#pragma once

#include "framework/raster/RasterVertex.h"

namespace Vorn {

// Room of a polygon list: up to 63 vertex references and the empty
// reference that ends the list.
constexpr int kClipListSize = 64;

// Clips the triangle (three references) against the planes x = left,
// x = right, y = top and y = bottom (a vertex on a plane is inside) and
// leaves the polygon, ended by nullptr, in `out`. Returns its vertex count,
// 0 when less than a triangle is left. New vertices come from a per-thread
// pool that the next call reuses.
int ClipTriangleToRect(const RasterVertex* out[kClipListSize], const RasterVertex* const triangle[3],
                       float left, float right, float top, float bottom);

} // namespace Vorn
