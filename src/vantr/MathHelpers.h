#pragma once

#include "vantr/Line.h"
#include "vantr/Point2.h"
#include "vantr/Segment.h"

#include <string_view>

namespace vantr::math {

constexpr int sqr_int(int a) { return a * a; }
constexpr float sqr(float a) { return a * a; }

// -1, 0 or 1; 0 only for exactly zero.
constexpr int sign_int(int a) { return (a > 0) - (a < 0); }
constexpr int sign(float a) { return (a > 0.0f) - (a < 0.0f); }

inline Line line_from_points(const Point2<float>& a, const Point2<float>& b)
{
    return {a, b - a};
}

inline float segment_length_sq(const Segment& s)
{
    return sqr(s.start.x - s.end.x) + sqr(s.start.y - s.end.y);
}

inline Vector2<float> segment_direction(const Segment& s)
{
    return normalized(s.end - s.start);
}

// The crossing point of two lines; false (and `out` untouched) when they are
// parallel. The crossing lies at parameter t along b, so for a line made
// from a segment, 0 <= t <= 1 means the point is on that segment.
bool intersect_lines(const Line& a, const Line& b, Point2<float>& out);

// `value` moved by whole periods into [low, high); the caller passes low < high.
float wrap_to_range(float value, float low, float high);

// The shared runtime generator's next value scaled to [0, 1], both ends included.
float random_unit();
// The shared generator's next value scaled to [a, b], both ends included.
float random_range(float a, float b);

// The leading decimal number of a text as the runtime's atof reads it;
// beyond the float range, infinity of its sign.
float leading_float(std::string_view text);

// "a;b": each number read as the runtime's atoi/atof would; a missing second
// number or text that is not a number gives 0. Also reads Dimensions2<int>.
Point2<int> point2i_from_str(std::string_view text);
Point2<float> point2f_from_str(std::string_view text);

} // namespace vantr::math
