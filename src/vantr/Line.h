#pragma once

#include "vantr/Point2.h"

namespace vantr::math {

// The line through `origin` along `direction`.
struct Line
{
    Point2<float> origin;
    Vector2<float> direction;
};

} // namespace vantr::math
