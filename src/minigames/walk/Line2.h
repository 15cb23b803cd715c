#pragma once

#include "minigames/walk/Segment2.h"

#include "vantr/Point2.h"

namespace vantr::walk {

// A line by a point on it and a direction (not necessarily of unit length).
template <class T>
struct Line2
{
    math::Point2<T> point;
    math::Vector2<T> direction;

    // The line of a segment a->b: (a, b - a).
    static constexpr Line2 of(const Segment2<T>& segment) { return {segment.a, segment.b - segment.a}; }
};

} // namespace vantr::walk
