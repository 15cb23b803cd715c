#pragma once

#include "minigames/walk/Obstacle.h"

namespace vantr::walk {

class PathSegment;

// A straight side of a wall's capsule with its normal pointing away from
// the wall. Its band is the strip between the side and its copy moved by the
// radius against the normal: the inside of the capsule.
class ObstacleSegment : public Obstacle
{
public:
    ObstacleSegment(const SegmentF& segment, const VectorF& normal);

    const SegmentF& segment() const { return m_segment; }
    const VectorF& normal() const { return m_normal; }

    SlideResult slide(const PointF& contact, const PointF& target, float x) const override;
    BoxF box(float x) const override;

    // The path heads into the side's face.
    bool is_approached_by(const PathSegment& path) const;
    // The point lies between depths low and high behind the side and within
    // its span, each widened by the margin (narrowed when negative).
    bool in_band(const PointF& p, float low, float high, float margin) const;

private:
    SegmentF m_segment;
    VectorF m_normal;
};

} // namespace vantr::walk
