/*
 * Measures where object images stand on one plane and reorders their draw levels. The overlap
 * tests build on each other, from two boxes up to two lists of presentation names, and
 * visit_overlapping_positions uses them to pick the positions that matter. Raising or lowering
 * then takes two passes: the first finds the level to pass among the overlapping positions, the
 * second offers each position on the plane to the level manager to make room. Levels are written
 * straight into the game's dynamic-object records and the editor's places, and the game is told
 * afterwards.
 */
#include "gui/editor/EditorDrawLevels.h"

#include "framework/graphics/MemoryImage.h"
#include "gui/app/ImageCache.h"
#include "gui/render/PresentationFrame.h"
#include "gui/editor/ObjLevelManager.h"
#include "gui/level/GameDesktop.h"
#include "logic/Game.h"
#include "logic/GameAction.h"
#include "logic/ObjData.h"
#include "logic/ObjsDataManager.h"
#include "logic/PresentationData.h"
#include "lumora/gui/Skin.h"

#include <algorithm>
#include <limits>

namespace vantr::game::gui {

namespace {

// Asks the game to apply the changed dynamic-object records again.
constexpr int kLevelsChanged = 44;
// Start value for a search, meaning nothing found; lowering uses its negative. Real levels must
// stay strictly between the two. It fits a 32-bit int with room for the + 1 and - 1 done on found
// levels.
constexpr int kHighest = 2000000000;

} // namespace

EditorDrawLevels::EditorDrawLevels(GameDesktop& desktop, std::list<logic::Place>& places, int plane)
    : m_desktop(desktop), m_places(places), m_plane(plane)
{
}

std::optional<math::Box2<float>> EditorDrawLevels::obj_image_box(const std::string& presentation,
                                                                 logic::PlacePosition& position) const
{
    const logic::ObjsDataManager& catalogue = *m_desktop.game().objs_data_manager();
    lumora::Skin* skin = lumora::skin();
    if (!skin || !catalogue.presentation_exists(presentation))
        return std::nullopt;
    const std::shared_ptr<logic::PresentationData> data = catalogue.presentation_data(presentation);
    const ImageCache::Image image = m_desktop.image_cache().obj_image(presentation);
    if (!image)
        return std::nullopt;
    const math::Dimensions2<int> frame = presentation_frame_size(*image, *data);
    if (frame.width <= 0 || frame.height <= 0)
        return std::nullopt;
    const float fw = float(frame.width), fh = float(frame.height);
    // The junction point as a fraction of the frame: (50, 25) in a 100 by 50 frame gives (0.5,
    // 0.5).
    const math::Point2<float> origin{data->junction_point.x / fw, data->junction_point.y / fh};
    // Fitted to the frame only for the measure; the stored box stays.
    logic::TextureQuad quad = position.image_quad();
    quad.set_image_box({fw, fh}, origin);
    float minx = quad.corner(0).x, maxx = minx, miny = quad.corner(0).y, maxy = miny;
    for (int i = 1; i < 4; ++i) {
        minx = std::min(minx, quad.corner(i).x);
        maxx = std::max(maxx, quad.corner(i).x);
        miny = std::min(miny, quad.corner(i).y);
        maxy = std::max(maxy, quad.corner(i).y);
    }
    const math::Point2<float> a = quad.map_point(origin, fw, fh);
    // The mapped junction point a has to land on the position, so the box is shifted by position
    // minus a. With corners spanning (0, 0) to (100, 50), a at (50, 50) and the position at (300,
    // 200), the box runs from (250, 150) to (350, 200).
    const float left = position.position().x - a.x + minx;
    const float top = position.position().y - a.y + miny;
    return math::Box2<float>{left, top, left + (maxx - minx), top + (maxy - miny)};
}

bool EditorDrawLevels::boxes_overlap(const math::Box2<float>& a, const math::Box2<float>& b)
{
    // Negates the four ways of lying apart. Boxes spanning 0 to 10 and 10 to 20 in x are apart,
    // since 10 >= 10 holds.
    return !(b.left >= a.right || b.right <= a.left || b.top >= a.bottom || b.bottom <= a.top);
}

bool EditorDrawLevels::image_boxes_overlap(const std::string& a, logic::PlacePosition& pa, const std::string& b,
                                           logic::PlacePosition& pb) const
{
    const auto box_a = obj_image_box(a, pa);
    const auto box_b = obj_image_box(b, pb);
    // A box that could not be measured counts as no overlap, so an object without an image never
    // affects the levels of others.
    return box_a && box_b && boxes_overlap(*box_a, *box_b);
}

bool EditorDrawLevels::any_box_overlaps(const Names& names, logic::PlacePosition& p, const std::string& name,
                                        logic::PlacePosition& q) const
{
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& own) { return image_boxes_overlap(own, p, name, q); });
}

bool EditorDrawLevels::any_of_lists_overlaps(const Names& names, logic::PlacePosition& p, const Names& others,
                                             logic::PlacePosition& q) const
{
    return std::any_of(others.begin(), others.end(),
                       [&](const std::string& other) { return any_box_overlaps(names, p, other, q); });
}

void EditorDrawLevels::visit_overlapping_positions(const Names& names, logic::PlacePosition& position,
                                                   const Visit& visit)
{
    logic::Game& game = m_desktop.game();
    for (logic::DynObjInfo& record : game.level_marking().dyn_objs())
        for (logic::DynObjStateInfo& state : record.states)
            if (on_plane(state.position) && any_box_overlaps(names, position, state.presentation, state.position))
                visit(state.position);
    const logic::ObjsDataManager& catalogue = *game.objs_data_manager();
    for (logic::Place& place : m_places) {
        // Places with no object, or one the catalogue lacks, have no presentations to compare and
        // are passed over; obj_data is asked only after exist.
        if (place.obj_name().empty() || !catalogue.exist(place.obj_name()))
            continue;
        const Names others = catalogue.obj_data(place.obj_name())->presentation_names();
        // The address test keeps a place's position from overlapping itself, as it is usually in
        // this same list.
        for (logic::PlacePosition& other : place.m_obj_creation_data.positions)
            if (&other != &position && on_plane(other) && any_of_lists_overlaps(names, position, others, other))
                visit(other);
    }
}

void EditorDrawLevels::visit_plane_positions(const Visit& visit)
{
    for (logic::DynObjInfo& record : m_desktop.game().level_marking().dyn_objs())
        for (logic::DynObjStateInfo& state : record.states)
            if (on_plane(state.position))
                visit(state.position);
    for (logic::Place& place : m_places)
        for (logic::PlacePosition& position : place.m_obj_creation_data.positions)
            if (on_plane(position))
                visit(position);
}

void EditorDrawLevels::raise_above_overlapping(const Names& names, logic::PlacePosition& position)
{
    ObjLevelManager manager(position.level(), kHighest);
    visit_overlapping_positions(names, position, [&](logic::PlacePosition& p) { manager.find_above(p); });
    if (manager.found != kHighest) {
        const int found = manager.found;
        manager.reference = found;
        visit_plane_positions([&](logic::PlacePosition& p) { manager.shift_up(p); });
        // Set after the shift, because the shift visits the whole plane and may reach this
        // position too. With 7 found, the reference is 7 and the position ends at 8.
        position.set_level(found + 1);
    }
    levels_changed();
}

void EditorDrawLevels::lower_below_overlapping(const Names& names, logic::PlacePosition& position)
{
    ObjLevelManager manager(position.level(), -kHighest);
    visit_overlapping_positions(names, position, [&](logic::PlacePosition& p) { manager.find_below(p); });
    if (manager.found != -kHighest) {
        const int found = manager.found;
        // One less than when raising, because the position takes over the found level itself
        // instead of the one after it. With 7 found, the reference is 6 and the position ends at
        // 7.
        manager.reference = found - 1;
        visit_plane_positions([&](logic::PlacePosition& p) { manager.shift_up(p); });
        position.set_level(found);
    }
    levels_changed();
}

void EditorDrawLevels::levels_changed()
{
    m_desktop.on_game_action(std::make_shared<logic::GameAction>(kLevelsChanged));
}

} // namespace vantr::game::gui
