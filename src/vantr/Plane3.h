#pragma once

#include "vantr/Line3.h"

namespace vantr::math {

// The points p with dot3(normal, p) + d = 0; kept with a unit normal.
struct Plane3
{
    Float3 normal;
    float d = 0;

    Plane3(const Float3& n, float offset)
    {
        const float length = length3(n);
        normal = {n.x / length, n.y / length, n.z / length};
        d = offset / length;
    }
};

// Where the line meets the plane; false, `out` untouched, when it runs
// parallel to it.
inline bool intersect(const Line3& line, const Plane3& plane, Float3& out)
{
    const float a = dot3(line.direction, plane.normal);
    if (a == 0.0f)
        return false;
    const float t = (plane.d + dot3(line.point, plane.normal)) / a;
    out = sub3(line.point, scale3(line.direction, t));
    return true;
}

} // namespace vantr::math
