/*
 * Turns cursor positions into handle positions through an offset fixed at the grab: a point at
 * (10, 10) grabbed at (12, 11) and dragged to (20, 20) goes to (18, 19).
 */
#include "minigames/walk/MoveablePoint.h"

namespace vantr::walk {

MoveablePoint::MoveablePoint(const math::Point2<float>& point, const math::Point2<float>& cursor)
    : m_grab_offset(cursor - point), m_last_cursor(cursor)
{
}

MoveablePoint::~MoveablePoint() = default;

void MoveablePoint::drag(const math::Point2<float>& cursor)
{
    moved(cursor - m_grab_offset, cursor - m_last_cursor);
    // Stored after the move, so the next offset covers one step only.
    m_last_cursor = cursor;
}

} // namespace vantr::walk
