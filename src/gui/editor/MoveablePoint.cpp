#include "gui/editor/MoveablePoint.h"

#include "logic/Place.h"

namespace vantr::game::gui {

MoveablePoint::MoveablePoint(const math::Point2<float>& handle, const math::Point2<float>& cursor)
    : m_grab_offset(cursor - handle), m_last_cursor(cursor)
{
}

void MoveablePoint::move(const math::Point2<float>& cursor)
{
    moved(cursor - m_grab_offset, cursor - m_last_cursor);
    m_last_cursor = cursor;
}

logic::PlacePosition& editable_position(const logic::Game& game, logic::Place& place)
{
    const logic::PlacePosition& shown = place.position_curr(game);
    for (logic::PlacePosition& position : place.m_obj_creation_data.positions)
        if (&position == &shown)
            return position;
    // A place without positions shows a shared default one: give it its own.
    place.m_obj_creation_data.positions.push_back(shown);
    return place.m_obj_creation_data.positions.back();
}

} // namespace vantr::game::gui
