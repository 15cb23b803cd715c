#pragma once

#include "minigames/walk/WalkGeometry.h"

#include <memory>

namespace vantr::walk {

class Obstacle;
class ObstacleCircle;
class ObstacleSegment;

// One movement of a person taken as a point: a straight piece or a piece of
// a circle. Clipping at an obstacle moves only its end.
class Path
{
public:
    static constexpr int kSegment = 0;
    static constexpr int kCircleArc = 1;

    virtual ~Path() = default;

    int type() const { return m_type; }

    virtual PointF start() const = 0;
    virtual PointF end() const = 0;
    virtual BoxF box() const = 0;
    // True when the path runs into the obstacle (of a person radius x); the
    // path then ends at the first contact, or at its start when it starts
    // in contact and heads in.
    virtual bool intersect(const ObstacleCircle& obstacle, float x) = 0;
    virtual bool intersect(const ObstacleSegment& obstacle, float x) = 0;
    bool intersect(const Obstacle& obstacle, float x);

    // Start and end less than 0.001 apart.
    bool is_degenerate() const;
    // A copy made through the factory registered for the path's class.
    std::shared_ptr<Path> copy() const;

protected:
    explicit Path(int type) : m_type(type) {}
    Path(const Path&) = default;
    Path& operator=(const Path&) = default;

private:
    int m_type;
};

} // namespace vantr::walk
