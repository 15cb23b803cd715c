#pragma once

#include "minigames/walk/Circle.h"
#include "minigames/walk/Path.h"

namespace vantr::walk {

class CircleArc;

// A movement round an obstacle's end circle from start to end, running the
// way the start direction points.
class PathCircleArc : public Path
{
public:
    PathCircleArc();
    PathCircleArc(const Circle& circle, const PointF& start, const PointF& end, const VectorF& start_direction);

    PointF start() const override { return m_start; }
    PointF end() const override { return m_end; }
    BoxF box() const override;
    // An arc is never stopped by an end circle.
    bool intersect(const ObstacleCircle& obstacle, float x) override;
    bool intersect(const ObstacleSegment& obstacle, float x) override;
    using Path::intersect;

private:
    Circle m_circle;
    PointF m_start;
    PointF m_end;
    VectorF m_start_direction;
};

} // namespace vantr::walk
