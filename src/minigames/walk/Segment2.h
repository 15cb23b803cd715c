#pragma once

#include "vantr/Point2.h"

namespace vantr::walk {

// Two points: a wall line, a movement or the side of an obstacle.
template <class T>
struct Segment2
{
    math::Point2<T> a;
    math::Point2<T> b;

    friend constexpr bool operator==(const Segment2&, const Segment2&) = default;
};

} // namespace vantr::walk
