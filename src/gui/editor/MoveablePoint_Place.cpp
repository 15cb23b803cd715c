/*
 * Drags a place by taking the handle's screen point back into the coordinates its position is
 * stored in: first into its window, then through its plane.
 */
#include "gui/editor/MoveablePoint_Place.h"

#include "gui/level/LevelPosition.h"
#include "logic/Game.h"
#include "logic/Place.h"

namespace vantr::game::gui {

MoveablePoint_Place::MoveablePoint_Place(const logic::Game& game, logic::Place& place,
                                         const math::Point2<float>& cursor)
    : MoveablePoint(level_position(game, place.position_curr(game)), cursor), m_game(game), m_place(place)
{
}

void MoveablePoint_Place::moved(const math::Point2<float>& point, const math::Vector2<float>&)
{
    logic::PlacePosition& position = editable_position(m_game, m_place);
    math::Point2<float> local = point;
    const auto window = std::size_t(position.window_index());
    // An index past the list, or a negative one made huge by the cast, leaves the point in screen
    // coordinates.
    if (window < m_game.windows().size())
        local = logic::GameWindows::to_local(m_game.windows().window(window), local);
    // Without a plane the point is stored as the window step left it.
    if (const logic::Plane* plane = m_game.planes().plane(unsigned(position.plane_index())))
        local = plane->from_screen(local);
    position.set_position(local);
}

} // namespace vantr::game::gui
