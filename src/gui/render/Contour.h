#pragma once

#include "vantr/Box2.h"

#include <memory>

namespace Vorn {
class MemoryImage;
}

namespace vantr::game::gui {

struct ContourParams;

// The outline of the visible pixels of `region` (end exclusive) of a 32-bit
// picture: a glow of the params' colour, `alpha_0` next to the picture and
// fading to `alpha_1` over `width` pixels. The result is the region grown
// by `width` on every side, cleared, with only the outline written; its
// pixel (i, j) lies over the source pixel (x0 - width + i, y0 - width + j),
// so the caller draws the picture over it at (width, width).
//
// Smooth: a pixel's weight is its alpha / (`image_alpha_k` + 1); faint
// pixels count as farther away and half-transparent edges of the picture
// take a share of the outline. Plain: pixels count when visible with the
// boost `image_alpha_k`, and the first ring has already moved 1/width of
// the way from `alpha_0` to `alpha_1`.
std::shared_ptr<Vorn::MemoryImage> create_contour(Vorn::MemoryImage& image, const math::Box2<int>& region,
                                                  float image_alpha_k, const ContourParams& params, int width,
                                                  int alpha_0, int alpha_1, bool smooth);

} // namespace vantr::game::gui
