#pragma once

// The small plane geometry of the walk game's movement and sight: every
// operation works in float, as the persons' positions are kept.

#include "minigames/walk/Circle.h"
#include "minigames/walk/Line2.h"
#include "minigames/walk/Segment2.h"

#include "vantr/Box2.h"
#include "vantr/Point2.h"

namespace vantr::walk {

using PointF = math::Point2<float>;
using VectorF = math::Vector2<float>;
using BoxF = math::Box2<float>;
using SegmentF = Segment2<float>;
using LineF = Line2<float>;

// Whether |v| lies within `e` of `r`.
bool equal_with_epsilon(const VectorF& v, float r, float e);
// Rescales v to length r (v must not be the zero vector).
void set_length(VectorF& v, float r);
// v becomes (dot(v, a), dot(v, b)).
void to_basis(VectorF& v, const VectorF& a, const VectorF& b);

PointF closest_point_on_segment(const PointF& p, const SegmentF& segment);
// The foot of the perpendicular from p.
PointF project_on_line(const PointF& p, const LineF& line);
// The crossing of two lines; false (out untouched) when they are parallel.
bool intersect_lines(const LineF& a, const LineF& b, PointF& out);

// 0, 1 (touching: the foot) or 2 points, p1 the one met first along the line.
int intersect_circle_line(const Circle& circle, const LineF& line, PointF& p1, PointF& p2);
// The crossings lying on the segment (within `e` along it), p1 first along it.
int intersect_circle_segment(const Circle& circle, const SegmentF& segment, PointF& p1, PointF& p2, float e);
// Points near the two tangent points seen from t (the callers bring them onto
// the circle); 1 (t itself) when t is on the circle, 0 when inside.
int circle_tangent_points(const Circle& circle, const PointF& t, PointF& p1, PointF& p2);

// The segment's box, one unit larger to the right and downward.
BoxF segment_box(const SegmentF& segment);
BoxF circle_box(const Circle& circle);
// Moves each side of `box` out to `other`'s where that lies farther out.
void extend(BoxF& box, const BoxF& other);

// Whether two segments share a point (ends included); segments of equal
// slope, vertical pairs included, never do.
bool segments_intersect(const SegmentF& s1, const SegmentF& s2);

} // namespace vantr::walk
