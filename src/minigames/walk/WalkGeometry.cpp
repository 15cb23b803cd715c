/*
 * Gives the walk game its float geometry as free functions without shared state. Most tests
 * compare squared lengths, and roots are taken where a real distance is needed. The circle and
 * segment crossing narrows the circle and line one, which itself builds on the projection onto a
 * line. Functions with output points return how many are valid, and callers must go by that count.
 */
#include "minigames/walk/WalkGeometry.h"

#include "vantr/MathHelpers.h"

#include <algorithm>
#include <cmath>

namespace vantr::walk {

using math::dot;
using math::length_sq;

// Squares both bounds instead of taking a root, which needs r to be no less than e. For r = 5 and
// e = 0.1 the squared length must lie between 24.01 and 26.01.
bool equal_with_epsilon(const VectorF& v, float r, float e)
{
    const float l = length_sq(v);
    return (r - e) * (r - e) <= l && l <= (r + e) * (r + e);
}

void set_length(VectorF& v, float r)
{
    const float l = length_sq(v);
    if (r * r != l)
        v = v * (r / std::sqrt(l));
}

void to_basis(VectorF& v, const VectorF& a, const VectorF& b)
{
    // Both products are computed from the old v before the assignment; setting x first would spoil
    // the second one.
    v = {dot(v, a), dot(v, b)};
}

PointF closest_point_on_segment(const PointF& p, const SegmentF& segment)
{
    const VectorF d = segment.b - segment.a;
    // t is the position along the segment times its squared length. From (0,0) to (10,0), p =
    // (4,3) gives t = 40 of 100, so the point is (4,0). A segment of zero length gives t = 0 and
    // returns a, so the division below is not reached with l = 0.
    const float t = dot(p - segment.a, d);
    if (t <= 0)
        return segment.a;
    const float l = length_sq(d);
    if (t >= l)
        return segment.b;
    return segment.a + d * (t / l);
}

PointF project_on_line(const PointF& p, const LineF& line)
{
    // Dividing by the squared length lets the direction have any length except zero.
    return line.point + line.direction * (dot(p - line.point, line.direction) / length_sq(line.direction));
}

bool intersect_lines(const LineF& a, const LineF& b, PointF& out)
{
    return math::intersect_lines({a.point, a.direction}, {b.point, b.direction}, out);
}

int intersect_circle_line(const Circle& circle, const LineF& line, PointF& p1, PointF& p2)
{
    const PointF foot = project_on_line(circle.center(), line);
    const float d = length_sq(circle.center() - foot);
    const float r2 = circle.radius() * circle.radius();
    if (r2 < d)
        return 0;
    if (r2 == d) {
        p1 = foot;
        return 1;
    }
    const float h = std::sqrt(r2 - d);
    const VectorF u = math::normalized(line.direction);
    p1 = foot - u * h;
    p2 = foot + u * h;
    return 2;
}

int intersect_circle_segment(const Circle& circle, const SegmentF& segment, PointF& p1, PointF& p2, float e)
{
    int n = intersect_circle_line(circle, LineF::of(segment), p1, p2);
    const VectorF d = segment.b - segment.a;
    const float l = length_sq(d);
    // t is scaled by the segment's length, and so is e: on a segment of length 10, e = 1 allows
    // 0.1 units beyond each end.
    const auto off = [&](const PointF& p) {
        const float t = dot(p - segment.a, d);
        return t < -e || t > l + e;
    };
    // p2 is tested first, so that a count of 1 below can only mean p1 is left; if p1 alone falls
    // off, p2 takes its place.
    if (n == 2 && off(p2))
        n = 1;
    if (n > 0 && off(p1)) {
        if (n == 2) {
            p1 = p2;
            n = 1;
        } else {
            n = 0;
        }
    }
    return n;
}

int circle_tangent_points(const Circle& circle, const PointF& t, PointF& p1, PointF& p2)
{
    const float r = circle.radius();
    const VectorF q = circle.center() - t;
    const float big_d = length_sq(q);
    if (r * r < big_d) {
        const float d = std::sqrt(big_d);
        // h is the tangent's length and k the tangent points' distance from the axis to the
        // centre. s is the mean of h and the gap d - r, an approximation of the exact h * h / d.
        // For r = 3 and d = 5: h = 4, k = 2.4 and s = 3, where the exact value is 3.2.
        const float h = std::sqrt(big_d - r * r);
        const float k = r * h / d;
        const float s = (h - r + d) * 0.5f;
        const VectorF u = q / d;
        const VectorF w{u.y, -u.x};
        const PointF g = t + u * s;
        p1 = g - w * k;
        p2 = g + w * k;
        return 2;
    }
    if (big_d == r * r) {
        p1 = t;
        return 1;
    }
    return 0;
}

BoxF segment_box(const SegmentF& segment)
{
    const float left = std::min(segment.a.x, segment.b.x);
    const float top = std::min(segment.a.y, segment.b.y);
    // The extra unit keeps a flat segment's box from having no height: (10,4) to (2,4) gives 2, 4,
    // 11, 5.
    return {left, top, left + std::fabs(segment.b.x - segment.a.x) + 1, top + std::fabs(segment.b.y - segment.a.y) + 1};
}

BoxF circle_box(const Circle& circle)
{
    const PointF c = circle.center();
    const float r = circle.radius();
    return {c.x - r, c.y - r, c.x + r, c.y + r};
}

void extend(BoxF& box, const BoxF& other)
{
    box.left = std::min(box.left, other.left);
    box.top = std::min(box.top, other.top);
    box.right = std::max(box.right, other.right);
    box.bottom = std::max(box.bottom, other.bottom);
}

namespace {

// Two vertical segments have equal slopes, whichever way each runs.
bool equal_slopes(const VectorF& d1, const VectorF& d2)
{
    if (d1.x == 0 || d2.x == 0)
        return d1.x == 0 && d2.x == 0;
    return float(d1.y / d1.x) == float(d2.y / d2.x);
}

} // namespace

bool segments_intersect(const SegmentF& s1, const SegmentF& s2)
{
    const VectorF d1 = s1.b - s1.a;
    const VectorF d2 = s2.b - s2.a;
    // Parallel segments would make den zero below.
    if (equal_slopes(d1, d2))
        return false;
    const VectorF e = s1.a - s2.a;
    const float den = d2.y * d1.x - d2.x * d1.y;
    // u is the crossing's place along s1 and t along s2, each as a fraction. The diagonals
    // (0,0)-(4,4) and (0,4)-(4,0) give den = -32 and u = t = 0.5.
    const float u = (d2.x * e.y - d2.y * e.x) / den;
    const float t = (e.y * d1.x - e.x * d1.y) / den;
    return u >= 0 && u <= 1 && t >= 0 && t <= 1;
}

} // namespace vantr::walk
