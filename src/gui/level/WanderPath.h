#pragma once

#include "logic/CubicInterpolator.h"

#include <functional>

namespace vantr::game::gui {

using WanderCurve = g::CubicInterpolator<math::Vector2<float>>;

// Replaces `path` by a smooth path from `start` through `points` - 1
// further points given by `next_point` (called with 1, 2, ...). The keys'
// parameters are arc lengths in pixels of the chord spline through the
// points, measured in steps of at least `minimum_step`, so that moving the
// parameter at a constant rate moves the sprite at a constant speed. The
// path starts and ends at rest (zero end tangents).
void build_wander_path(WanderCurve& path, const math::Vector2<float>& start, int points, float minimum_step,
                       const std::function<math::Vector2<float>(int index)>& next_point);

} // namespace vantr::game::gui
