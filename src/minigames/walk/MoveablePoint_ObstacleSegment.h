#pragma once

#include "minigames/walk/MoveablePoint.h"
#include "minigames/walk/WalkCollisions.h"

#include <vector>

namespace vantr::walk {

// Wall ends lying at one place, dragged together.
class MoveablePoint_ObstacleSegment : public MoveablePoint
{
public:
    MoveablePoint_ObstacleSegment(WalkCollisions& collisions, std::vector<SegmentEndId> ends,
                                  const math::Point2<float>& cursor)
        : MoveablePoint(collisions.segment_end(ends.front()), cursor), m_collisions(collisions), m_ends(std::move(ends))
    {
    }

protected:
    void moved(const math::Point2<float>& position, const math::Vector2<float>&) override
    {
        for (const SegmentEndId& end : m_ends)
            m_collisions.set_segment_end(end, position);
    }

private:
    WalkCollisions& m_collisions;
    std::vector<SegmentEndId> m_ends;
};

} // namespace vantr::walk
