#pragma once

#include "vantr/Point2.h"

#include <vector>

namespace vantr::carving {

class CutIndex;

// Whether the cuts match the marks one to one: exactly as many cuts as
// marks, and a pairing in which every mark has a cut of its own inside its
// box. A mark's box is centred on the mark scaled by (sx, sy), reaches
// `error` each way with its corners truncated toward zero, and holds its
// left and top edges but not its right and bottom ones.
bool marks_matched(const std::vector<math::Point2<int>>& marks, const CutIndex& cuts, float sx, float sy,
                   float error);

} // namespace vantr::carving
