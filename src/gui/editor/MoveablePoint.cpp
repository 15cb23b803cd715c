/*
 * Turns cursor positions into handle positions, keeping the offset of the grab so that the handle
 * does not jump under the cursor.
 */
#include "gui/editor/MoveablePoint.h"

#include "vantr/Throw.h"

namespace vantr::game::gui {

MoveablePoint::MoveablePoint(const math::Point2<float>& handle, const math::Point2<float>& cursor)
    : m_grab_offset(cursor - handle), m_last_cursor(cursor)
{
}

void MoveablePoint::reserved()
{
    VANTR_THROW_LOGIC_ERROR("NOT IMPLEMENTED");
}

void MoveablePoint::move(const math::Point2<float>& cursor)
{
    // The last cursor is replaced after this call, because the movement is measured from the
    // previous one.
    moved(cursor - m_grab_offset, cursor - m_last_cursor);
    m_last_cursor = cursor;
}

} // namespace vantr::game::gui
