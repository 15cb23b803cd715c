#pragma once

#include "vantr/Point2.h"

// Angles of the pick-lock key, in radians. Each operation first brings its
// arguments into [0, 2π) by whole turns.

namespace vantr::pick_lock {

// 2π as the float π times two.
constexpr float kTwoPi = 3.1415927f * 2.0f;

// Whether `c` lies on the circle's arc from x round to y; when y < x the
// arc passes through 0.
bool angle_in_interval(float x, float y, float c);
// The shorter way round between two angles.
float angle_distance(float a, float b);
// The signed turn from a to b the short way.
float angle_delta(float a, float b);
// `c` when it lies in the interval (x, y), else the bound nearer to it
// round the circle; y on a tie.
float clamp_to_interval(const math::Point2<float>& interval, float c);

} // namespace vantr::pick_lock
