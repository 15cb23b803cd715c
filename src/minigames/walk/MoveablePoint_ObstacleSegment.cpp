/*
 * Drags several wall ends as one by writing the same position to each, so they stay joined.
 */
#include "minigames/walk/MoveablePoint_ObstacleSegment.h"

namespace vantr::walk {

// The list must hold at least one end. The base is initialised first, so the front end is read
// before the list is moved into the member.
MoveablePoint_ObstacleSegment::MoveablePoint_ObstacleSegment(WalkCollisions& collisions,
                                                             std::vector<SegmentEndId> ends,
                                                             const math::Point2<float>& cursor)
    : MoveablePoint(collisions.segment_end(ends.front()), cursor), m_collisions(collisions), m_ends(std::move(ends))
{
}

void MoveablePoint_ObstacleSegment::moved(const math::Point2<float>& position, const math::Vector2<float>&)
{
    for (const SegmentEndId& end : m_ends)
        m_collisions.set_segment_end(end, position);
}

} // namespace vantr::walk
