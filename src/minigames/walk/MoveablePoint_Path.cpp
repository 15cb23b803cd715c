/*
 * Forwards each dragged position, with the point's id, to a callback supplied by the creator.
 */
#include "minigames/walk/MoveablePoint_Path.h"

namespace vantr::walk {

MoveablePoint_Path::MoveablePoint_Path(const PathPointID& id, const math::Point2<float>& point,
                                       const math::Point2<float>& cursor, Move move)
    : MoveablePoint(point, cursor), m_id(id), m_move(std::move(move))
{
}

void MoveablePoint_Path::moved(const math::Point2<float>& position, const math::Vector2<float>&)
{
    // The path can go away during a drag, so this is tested at every step before the callback gets
    // the id.
    if (!m_id.path.expired())
        m_move(m_id, position);
}

} // namespace vantr::walk
