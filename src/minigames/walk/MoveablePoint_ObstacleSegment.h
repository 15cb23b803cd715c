#pragma once

#include "minigames/walk/MoveablePoint.h"
#include "minigames/walk/WalkCollisions.h"

#include <vector>

namespace vantr::walk {

// Wall ends lying at one place, dragged together.
class MoveablePoint_ObstacleSegment : public MoveablePoint
{
public:
    // The handle's point is the first end's.
    MoveablePoint_ObstacleSegment(WalkCollisions& collisions, std::vector<SegmentEndId> ends,
                                  const math::Point2<float>& cursor);

protected:
    void moved(const math::Point2<float>& position, const math::Vector2<float>& offset) override;

private:
    WalkCollisions& m_collisions;
    std::vector<SegmentEndId> m_ends;
};

} // namespace vantr::walk
