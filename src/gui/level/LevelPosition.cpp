/*
 * Converts a place's stored point into screen coordinates and finds the stored position that may
 * be edited. object_position() builds on level_position(), so both go through the plane and window
 * in the same way.
 */
#include "gui/level/LevelPosition.h"

#include "logic/Game.h"
#include "logic/ObjsDataManager.h"
#include "logic/Place.h"
#include "logic/PlacePosition.h"
#include "logic/PresentationData.h"
#include "vantr/Expect.h"

namespace vantr::game::gui {

math::Point2<float> level_position(const logic::Game& game, const logic::PlacePosition& position)
{
    math::Point2<float> point = position.position();
    // A negative index means no plane. It is tested before the cast, which would turn -1 into a
    // huge unsigned index.
    if (position.plane_index() >= 0)
        if (const logic::Plane* plane = game.planes().plane(unsigned(position.plane_index())))
            point = plane->to_screen(point);
    const int window = position.window_index();
    if (window >= 0 && std::size_t(window) < game.windows().size())
        point = logic::GameWindows::from_local(game.windows().window(std::size_t(window)), point);
    return point;
}

math::Point2<float> object_position(const logic::Game& game, const logic::PlacePosition& position,
                                    const std::string& presentation_name, const math::Point2<float>& offset)
{
    math::Point2<float> point = level_position(game, position) + offset;
    const auto& catalogue = game.objs_data_manager();
    if (!VANTR_EXPECT(catalogue))
        return point;
    // With the point at (100, 50), no offset and a junction point of (20, 10), the corner is (80,
    // 40).
    if (const auto presentation = catalogue->presentation_data(presentation_name))
        point = point - presentation->junction_point;
    return point;
}

logic::PlacePosition& editable_position(const logic::Game& game, logic::Place& place)
{
    const logic::PlacePosition& shown = place.position_curr(game);
    // Compared by address, since another entry may hold equal values without being the one shown.
    for (logic::PlacePosition& position : place.m_obj_creation_data.positions)
        if (&position == &shown)
            return position;
    // Appending may move the list, so references to its entries taken earlier become invalid.
    place.m_obj_creation_data.positions.push_back(shown);
    return place.m_obj_creation_data.positions.back();
}

} // namespace vantr::game::gui
