#pragma once

#include "vantr/Point3Math.h"

namespace vantr::math {

// The line through `point` along `direction` (of any length).
struct Line3
{
    Float3 point;
    Float3 direction;

    static Line3 through(const Float3& a, const Float3& b) { return {a, sub3(b, a)}; }
};

} // namespace vantr::math
