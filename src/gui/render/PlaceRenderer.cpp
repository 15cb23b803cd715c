/*
 * Keeps a level place and its shadow on screen during place editing. Each update copies plane and
 * level out of the editable position and writes the picture's frame size and relative junction
 * point into that position's image quad. The draw calls then take the current position's quads and
 * hand them to the drawer, which does the painting. Place and desktop are raw pointers that may be
 * null, so code that reaches through them tests them first.
 */
#include "gui/render/PlaceRenderer.h"

#include "gui/app/ImageCache.h"
#include "gui/render/ObjShape.h"
#include "gui/render/PresentationFrame.h"
#include "gui/level/GameDesktop.h"
#include "gui/level/LevelPosition.h"
#include "logic/Game.h"
#include "logic/ObjsDataManager.h"
#include "logic/Place.h"
#include "logic/ShadowData.h"
#include "vantr/LogChannel.h"
#include "lumora/ConfigValueReadOnly.h"

#include "framework/graphics/MemoryImage.h"

namespace vantr::game::gui {

namespace {

const LogChannel g_log("Pelmar.PlaceRenderer", LogChannel::kInfo, 0);
const lumora::ConfigValueReadOnly<bool> g_no_selected_contour("debug/@disable_draw_selected_obj_contour_in_editor",
                                                              false);

} // namespace

// The shape comes from the drawer, so m_drawer has to stay declared before m_shape in the class:
// members are initialised in declaration order.
PlaceRenderer::PlaceRenderer(GameDesktop* desktop, logic::Place* place)
    : BasicGameRenderer(desktop, 0), m_place(place), m_drawer(desktop), m_shape(m_drawer.create_shape())
{
    if (m_place && desktop)
        level = m_place->position_curr(desktop->game()).level();
}

bool PlaceRenderer::finished() const
{
    return !m_place || !desktop || desktop->game().edit_mode() == 0;
}

std::string PlaceRenderer::obj_name() const
{
    return m_place ? m_place->obj_name() : std::string();
}

std::shared_ptr<logic::Shape> PlaceRenderer::shape() const
{
    return m_shape;
}

void PlaceRenderer::update(float seconds)
{
    if (m_place && desktop) {
        logic::Game& game = desktop->game();
        logic::PlacePosition& position = editable_position(game, *m_place);
        plane = position.plane_index();
        level = position.level();
        const auto& catalogue = game.objs_data_manager();
        if (catalogue && catalogue->exist(m_place->obj_name())) {
            // Picture data and image are both looked up under the presentation name derived from
            // the object's type, not under the object's own name.
            const std::string name = logic::presentation_name_by_type(*catalogue->obj_data(m_place->obj_name()));
            const auto data = catalogue->presentation_exists(name) ? catalogue->presentation_data(name) : nullptr;
            const std::shared_ptr<Vorn::MemoryImage> image = desktop->image_cache().obj_image(name);
            if (data && image) {
                const math::Dimensions2<int> size = presentation_frame_size(*image, *data);
                // A missing skin yields a (0, 0) size; this test keeps the division below from
                // running on it. The junction point is stored as a fraction of the frame: (20, 30)
                // in an 80 by 60 frame becomes (0.25, 0.5).
                if (size.width > 0 && size.height > 0) {
                    const math::Vector2<float> box{float(size.width), float(size.height)};
                    position.image_quad().set_image_box(
                        box, {data->junction_point.x / box.x, data->junction_point.y / box.y});
                }
            }
        }
    }
    m_drawer.update(seconds);
}

void PlaceRenderer::draw(Vorn::Graphics& graphics)
{
    if (!m_place || !desktop)
        return;
    logic::Game& game = desktop->game();
    const auto& catalogue = game.objs_data_manager();
    if (!catalogue || !catalogue->exist(m_place->obj_name()))
        return;
    const logic::PlacePosition& position = m_place->position_curr(game);
    const std::string name = logic::presentation_name_by_type(*catalogue->obj_data(m_place->obj_name()));
    const bool contour = !g_no_selected_contour.value() && m_selected;
    m_drawer.draw(graphics, name, level_position(game, position), position.image_quad(), contour);
}

void PlaceRenderer::draw_underlay(Vorn::Graphics& graphics)
{
    if (!m_place || !desktop)
        return;
    logic::Game& game = desktop->game();
    const auto& catalogue = game.objs_data_manager();
    const std::string& shadow_name = m_place->m_obj_creation_data.shadow_name;
    // The shadow is dereferenced below without a null test, so its existence has to be settled
    // here. The object itself need not be in the catalogue for its shadow to be drawn.
    if (!catalogue || !catalogue->shadow_exists(shadow_name))
        return;
    const logic::PlacePosition& position = m_place->position_curr(game);
    const std::shared_ptr<logic::ShadowData> shadow = catalogue->shadow_data(shadow_name);
    // With the place at (100, 200), a junction point of (16, 8) and an offset of (4, 6), the
    // shadow goes to (88, 198).
    const math::Point2<float> p = level_position(game, position) - shadow->junction_point +
                                  m_place->m_obj_creation_data.shadow_offset;
    m_drawer.draw_shadow(graphics, shadow_name, p, position.shadow_quad());
}

} // namespace vantr::game::gui
