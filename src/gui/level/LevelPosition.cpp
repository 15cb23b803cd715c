#include "gui/level/LevelPosition.h"

#include "logic/Game.h"
#include "logic/Place.h"
#include "logic/PlacePosition.h"

namespace vantr::game::gui {

math::Point2<float> level_position(const logic::Game& game, const logic::PlacePosition& position)
{
    math::Point2<float> point = position.position();
    if (position.plane_index() >= 0)
        if (const logic::Plane* plane = game.planes().plane(unsigned(position.plane_index())))
            point = plane->to_screen(point);
    const int window = position.window_index();
    if (window >= 0 && std::size_t(window) < game.windows().size())
        point = logic::GameWindows::from_local(game.windows().window(std::size_t(window)), point);
    return point;
}

logic::PlacePosition& editable_position(const logic::Game& game, logic::Place& place)
{
    const logic::PlacePosition& shown = place.position_curr(game);
    for (logic::PlacePosition& position : place.m_obj_creation_data.positions)
        if (&position == &shown)
            return position;
    place.m_obj_creation_data.positions.push_back(shown);
    return place.m_obj_creation_data.positions.back();
}

} // namespace vantr::game::gui
