#pragma once

#include "vantr/Point2.h"

namespace vantr::walk {

// One wall line. An opaque wall blocks walking and the enemies' sight, any
// other only walking.
struct WallSegment
{
    math::Point2<float> a;
    math::Point2<float> b;
    bool opaque = true;

    friend bool operator==(const WallSegment&, const WallSegment&) = default;
};

} // namespace vantr::walk
