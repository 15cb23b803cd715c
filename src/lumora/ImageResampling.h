#pragma once

#include "lumora/ColorAccumulator.h"
#include "lumora/TexturedVertex.h"

#include "vantr/Point2.h"

#include <vector>

namespace Vorn {
class MemoryImage;
}

namespace vantr::lumora {

// Exact area-weighted resampling: every destination pixel receives the
// average colour of the source under it, weighted by how much of the pixel
// the triangle covers. Meant for pictures prepared once and kept, not for
// per-frame work.

using Polygon = std::vector<math::Point2<float>>;

// The area of the polygon's part inside the unit square whose top-left
// corner is the pixel position.
float clipped_area(Polygon polygon, const math::Point2<int>& pixel);

// The average colour of the source under the quadrilateral (source pixel
// coordinates); nothing for a quadrilateral of no area.
ColorAccumulator average_color(Vorn::MemoryImage& source, const math::Point2<float> (&corners)[4]);

// Adds the triangle's share of the source into the destination, clamping
// each component at 255; what the destination held stays and is added to.
// A triangle of no area adds nothing.
void resample_triangle(Vorn::MemoryImage& destination, Vorn::MemoryImage& source, const TexturedVertex& v0,
                       const TexturedVertex& v1, const TexturedVertex& v2);

} // namespace vantr::lumora
