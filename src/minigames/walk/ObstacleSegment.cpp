/*
 * Answers whether a path heads into a straight side, whether a point lies behind it, and how a
 * blocked person slides along it.
 */
#include "minigames/walk/ObstacleSegment.h"

#include "minigames/walk/PathSegment.h"

#include "vantr/ProfileScope.h"

#include <cmath>

namespace vantr::walk {

ObstacleSegment::ObstacleSegment(const SegmentF& segment, const VectorF& normal)
    : Obstacle(kSegment), m_segment(segment), m_normal(normal)
{
}

bool ObstacleSegment::is_approached_by(const PathSegment& path) const
{
    const VectorF d = path.segment().b - path.segment().a;
    const VectorF r = m_segment.b - m_segment.a;
    const float dn = math::dot(d, m_normal);
    // A shallow approach over a long side still counts once the depth it
    // gains over the side's length is noticeable.
    const float k = dn * math::length_sq(r) / std::fabs(math::dot(d, r));
    // A step of 0.1 along a side 100 long that sinks 0.0005 fails the first test, but k is -0.5
    // and passes the second.
    return dn < -0.001f || k < -0.1f;
}

bool ObstacleSegment::in_band(const PointF& p, float low, float high, float margin) const
{
    const VectorF r = m_segment.b - m_segment.a;
    const float depth = math::dot(m_segment.a - p, m_normal);
    // This is the distance along the side times its length, so the margin is scaled too: length 10
    // and margin -0.001 leave 0.01 to 99.99.
    const float along = math::dot(p - m_segment.a, r);
    const float length = math::length(r);
    return low - margin < depth && depth < high + margin && -margin * length < along &&
           along < margin * length + math::length_sq(r);
}

SlideResult ObstacleSegment::slide(const PointF& contact, const PointF& target, float) const
{
    const PointF foot = closest_point_on_segment(target, m_segment);
    // A foot at either end leaves the flag false, so the movement may go on from there.
    return {std::make_shared<PathSegment>(SegmentF{contact, foot}, m_segment),
            foot != m_segment.a && foot != m_segment.b};
}

BoxF ObstacleSegment::box(float x) const
{
    ProfileScope scope("ObstacleSegment::box()");
    BoxF result = segment_box(m_segment);
    const VectorF inward = m_normal * -x;
    extend(result, segment_box({m_segment.a + inward, m_segment.b + inward}));
    return result;
}

} // namespace vantr::walk
