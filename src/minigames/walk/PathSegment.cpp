/*
 * Shortens a straight movement at the first contact with a wall's side or end circle. Both tests
 * write through a reference to the segment's end, while m_line stays whole, so the direction
 * survives however short the movement gets.
 */
#include "minigames/walk/PathSegment.h"

#include "minigames/walk/ObstacleCircle.h"
#include "minigames/walk/ObstacleSegment.h"

#include "vantr/Expect.h"
#include "vantr/ProfileScope.h"

namespace vantr::walk {

namespace {

constexpr float kTouch = 0.001f;

// near() and far() are opposites, except that a NaN coordinate makes both false.
bool near(const PointF& p, const PointF& q)
{
    return math::length_sq(p - q) <= kTouch * kTouch;
}

bool far(const PointF& p, const PointF& q)
{
    return math::length_sq(p - q) > kTouch * kTouch;
}

} // namespace

PathSegment::PathSegment() : Path(kSegment) {}

PathSegment::PathSegment(const SegmentF& segment, const SegmentF& line)
    : Path(kSegment), m_segment(segment), m_line(line)
{
}

BoxF PathSegment::box() const
{
    ProfileScope scope("PathSegment::box()");
    return segment_box(m_segment);
}

bool PathSegment::intersect(const ObstacleSegment& obstacle, float x)
{
    ProfileScope scope("PathSegment::intersect(ObstacleSegment)");
    const PointF a = m_segment.a;
    PointF& b = m_segment.b;
    if (!obstacle.is_approached_by(*this))
        return false;
    // With x 10 this catches depths between 0.001 and 9.999; a start on the side itself is left to
    // the tests below.
    if (obstacle.in_band(a, 0, x, -kTouch)) {
        b = a;
        return true;
    }
    const SegmentF& side = obstacle.segment();
    const bool on_side_a = near(closest_point_on_segment(a, side), a);
    const bool on_side_b = near(closest_point_on_segment(b, side), b);
    // A path that ends on the side does not run into it.
    if (on_side_b)
        return false;
    // A start on the side skips the crossing test, which rounding could fail.
    if (!on_side_a && !segments_intersect(m_segment, side))
        return false;
    PointF crossing;
    const bool ok = intersect_lines(LineF::of(m_line), LineF::of(side), crossing);
    if (!VANTR_EXPECT(ok))
        return false;
    // Contacts at a side's end are the end circle's.
    if (far(crossing, side.a) && far(crossing, side.b) && far(crossing, b)) {
        b = crossing;
        return true;
    }
    return false;
}

bool PathSegment::intersect(const ObstacleCircle& obstacle, float)
{
    ProfileScope scope("PathSegment::intersect(ObstacleCircle)");
    const PointF a = m_segment.a;
    PointF& b = m_segment.b;
    const PointF c = obstacle.circle().center();
    const float r = obstacle.circle().radius();
    const PointF foot = project_on_line(c, LineF::of(m_line));
    // At radius 10 a line passing 9.9995 from the centre only grazes and is let by.
    if (!(math::length_sq(foot - c) < (r - kTouch) * (r - kTouch)))
        return false;
    // A foot behind the start means the movement leads away from the centre, even from inside the
    // circle.
    if (!(far(foot, a) && math::dot(b - a, foot - a) > 0))
        return false;
    const float d = math::length_sq(a - c);
    if (d <= r * r || ((r - kTouch) * (r - kTouch) < d && d < (r + kTouch) * (r + kTouch))) {
        b = a;
        return true;
    }
    PointF crossings[2];
    const int n = intersect_circle_segment(obstacle.circle(), m_segment, crossings[0], crossings[1], 0);
    bool taken = false;
    for (int i = 0; i < n; ++i) {
        // The end moves in as crossings are taken: from 0 to 20 with crossings at 7 and 13, 7 wins
        // in either order.
        if (math::dot(crossings[i] - a, b - a) < math::length_sq(b - a)) {
            b = crossings[i];
            taken = true;
        }
    }
    return taken;
}

} // namespace vantr::walk
