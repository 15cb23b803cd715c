/*
 * Does the circle arithmetic for the key: arguments are folded into one turn, then compared both
 * directly and across the point where the turn starts over.
 */
#include "minigames/pick_lock/PickLockAngles.h"

#include "vantr/MathHelpers.h"

#include <algorithm>
#include <cmath>

namespace vantr::pick_lock {

namespace {

float wrapped(float a)
{
    return math::wrap_to_range(a, 0.0f, kTwoPi);
}

} // namespace

bool angle_in_interval(float x, float y, float c)
{
    x = wrapped(x);
    y = wrapped(y);
    c = wrapped(c);
    if (y >= x)
        return x <= c && c <= y;
    return c >= x || c <= y;
}

float angle_distance(float a, float b)
{
    a = wrapped(a);
    b = wrapped(b);
    return std::min({std::fabs(a - b), std::fabs(a) + std::fabs(b - kTwoPi), std::fabs(b) + std::fabs(a - kTwoPi)});
}

float angle_delta(float a, float b)
{
    a = wrapped(a);
    b = wrapped(b);
    if (std::fabs(a - b) <= 3.1415927f)
        return b - a;
    // Crossing 0 is shorter here: from 0.1 to 6.2 the plain difference is 6.1, so the turn becomes
    // 6.2 - 2π - 0.1, about -0.18.
    return b > a ? b - kTwoPi - a : b + kTwoPi - a;
}

float clamp_to_interval(const math::Point2<float>& interval, float c)
{
    if (angle_in_interval(interval.x, interval.y, c))
        return c;
    return angle_distance(c, interval.x) < angle_distance(c, interval.y) ? interval.x : interval.y;
}

} // namespace vantr::pick_lock
