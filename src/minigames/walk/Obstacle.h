#pragma once

#include "minigames/walk/WalkGeometry.h"

#include <memory>

namespace vantr::walk {

class Path;

// Where a person goes after a contact with an obstacle.
struct SlideResult
{
    std::shared_ptr<Path> path;
    // Reaching the path's end ends the movement.
    bool stops_at_end = false;
};

// A part of a wall grown by the person's radius, so that the person can be
// moved as a point: a straight side or a round end.
class Obstacle
{
public:
    static constexpr int kSegment = 0;
    static constexpr int kCircle = 1;

    virtual ~Obstacle() = default;

    int type() const { return m_type; }

    // The way along the obstacle from the contact point toward the target.
    virtual SlideResult slide(const PointF& contact, const PointF& target, float x) const = 0;
    virtual BoxF box(float x) const = 0;

    // Whether a copy of the path, clipped at this obstacle, still goes
    // somewhere; the path itself is left as it is.
    bool lets_path_through(const Path& path, float x) const;

protected:
    explicit Obstacle(int type) : m_type(type) {}

private:
    int m_type;
};

} // namespace vantr::walk
