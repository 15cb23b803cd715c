#pragma once

#include "vantr/Point3.h"

#include <cmath>

namespace vantr::math {

// Three-float points serve as vectors too (directions, normals).
using Float3 = Point3<float>;

inline float dot3(const Float3& a, const Float3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

inline Float3 add3(const Float3& a, const Float3& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

inline Float3 sub3(const Float3& a, const Float3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

inline Float3 scale3(const Float3& v, float k)
{
    return {v.x * k, v.y * k, v.z * k};
}

inline float length3(const Float3& v)
{
    return std::sqrt(dot3(v, v));
}

// The caller keeps zero vectors away: they come back as NaNs.
inline Float3 normalize3(const Float3& v)
{
    const float length = length3(v);
    return {v.x / length, v.y / length, v.z / length};
}

inline Float3 cross3(const Float3& p, const Float3& q)
{
    return {p.y * q.z - p.z * q.y, p.z * q.x - p.x * q.z, p.x * q.y - p.y * q.x};
}

} // namespace vantr::math
