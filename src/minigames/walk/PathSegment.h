#pragma once

#include "minigames/walk/Path.h"

namespace vantr::walk {

// A straight movement from a to b, carried by the line of `line`: the move
// itself, or the side of an obstacle it slides along.
class PathSegment : public Path
{
public:
    PathSegment();
    PathSegment(const SegmentF& segment, const SegmentF& line);

    const SegmentF& segment() const { return m_segment; }

    PointF start() const override { return m_segment.a; }
    PointF end() const override { return m_segment.b; }
    BoxF box() const override;
    bool intersect(const ObstacleCircle& obstacle, float x) override;
    bool intersect(const ObstacleSegment& obstacle, float x) override;
    using Path::intersect;

private:
    SegmentF m_segment;
    SegmentF m_line;
};

} // namespace vantr::walk
