#pragma once

#include "vantr/Point2.h"

namespace vantr::math {

// The segment between two points.
struct Segment
{
    Point2<float> start;
    Point2<float> end;
};

} // namespace vantr::math
