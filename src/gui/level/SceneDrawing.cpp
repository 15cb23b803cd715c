/*
 * Composes a level frame from back to front. draw_frame() has draw_scene() update and draw the
 * renderers, then adds the editing layer, the cursor and the overlays. draw_scene() splits the
 * entries returned by the update into those with a plane and those without, and puts the blots and
 * the panel between the two groups. The light goes there too, unless an object shown in its own
 * window pulls it forward. The shape overlay reads the renderers' list() instead of these entries.
 */
#include "gui/level/SceneDrawing.h"

#include "core/LevelLocation.h"
#include "gui/app/CursorManager.h"
#include "gui/app/GameAppBase.h"
#include "gui/app/ScreenSystem.h"
#include "gui/level/FoulBlot.h"
#include "gui/editor/DesktopEditing.h"
#include "gui/editor/EditorInterface.h"
#include "gui/level/GameDesktop.h"
#include "gui/level/Interface.h"
#include "gui/render/Lighting.h"
#include "gui/render/PlaceRenderer.h"
#include "gui/render/SceneRenderers.h"
#include "gui/level/TwinCursor.h"
#include "logic/DynamicObj.h"
#include "logic/Game.h"
#include "logic/MaterialObj.h"
#include "logic/ObjData.h"
#include "logic/ObjsDataManager.h"
#include "logic/PresentationData.h"
#include "logic/Shape.h"
#include "platform/system/CodePage.h"
#include "vantr/ProfileScope.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/gui/Skin.h"

#include "framework/graphics/Graphics.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace vantr::game::gui {

using lumora::ConfigValueReadOnly;

namespace {

const ConfigValueReadOnly<bool> g_draw_fps("debug/@draw_fps", false);
const ConfigValueReadOnly<bool> g_draw_stats("debug/@draw_stats", false);
const ConfigValueReadOnly<bool> g_draw_shapes("debug/@draw_shapes", false);
const ConfigValueReadOnly<bool> g_draw_shapes_rects("debug/@draw_shapes_rects", false);
const ConfigValueReadOnly<bool> g_draw_level_name("debug/@draw_level_name", false);
const ConfigValueReadOnly<int> g_screen_lx("screen/@lx", 1024);
const ConfigValueReadOnly<int> g_screen_ly("screen/@ly", 768);
const ConfigValueReadOnly<int> g_veil_alpha("draw/@dyn_obj_in_separate_window__dark_alpha", 150);

const Vorn::Color kWhite{255, 255, 255, 255};

// The shape and presentation a renderer shows for the shape overlay; no
// shape for renderers of neither an object nor a place.
struct ShapeOf
{
    std::shared_ptr<logic::Shape> shape;
    std::string presentation;
};

// Tries the object first, then the place. PlaceRenderer is itself a BasicGameRenderer, so a place
// passes the first cast and must fall through when its object is not a MaterialObj.
ShapeOf shape_of(BasicRenderer& renderer, const logic::ObjsDataManager& catalogue)
{
    if (auto* game_renderer = dynamic_cast<BasicGameRenderer*>(&renderer)) {
        // The shared pointer keeps the object alive while the raw `material` pointer is used.
        std::shared_ptr<logic::Obj> obj = game_renderer->game_object().lock();
        if (auto* material = dynamic_cast<logic::MaterialObj*>(obj.get()))
            return {material->shape(), material->presentation_curr_name()};
    }
    if (auto* place = dynamic_cast<PlaceRenderer*>(&renderer)) {
        std::shared_ptr<logic::ObjData> record = catalogue.obj_data(place->obj_name());
        return {place->shape(), record ? logic::presentation_name_by_type(*record) : std::string()};
    }
    return {};
}

} // namespace

void SceneDrawing::draw_frame(Vorn::Graphics& graphics, float time_stamp)
{
    ProfileScope scope("GameDesktop::Impl_::draw()");
    if (m_desktop.game().edit_mode() == 1) {
        graphics.SetColor({200, 200, 200, 255});
        graphics.FillRect(0, 0, g_screen_lx.value(), g_screen_ly.value());
    }
    draw_scene(graphics, time_stamp, true);
    m_desktop.editing().draw(graphics);
    if (m_desktop.screen_system()->cursor_manager().os_cursor_visible())
        m_desktop.twin_cursor().draw(graphics);
    draw_overlays(graphics);
}

void SceneDrawing::draw_scene(Vorn::Graphics& graphics, float time_stamp, bool with_panel)
{
    logic::Game& game = m_desktop.game();
    const float dt = game.play_time() - time_stamp;
    const float tick = float(m_desktop.screen_system()->tick_ms()) / 1000.0f;
    const bool paused = game.is_paused();
    const bool editing = game.edit_mode() != 0;
    const EditorInterface* editor = m_desktop.editing().editor();
    // The filter's cast to unsigned turns plane -1 into the largest value, so planeless renderers
    // pass: with current plane 2, planes 2, 3 and -1 pass and 1 does not.
    const SceneRenderers::Entries entries = m_desktop.scene_renderers().update(dt, [&](BasicRenderer& renderer) {
        // While paused, a renderer that is no BasicGameRenderer is rejected along with those that
        // do not ask to be drawn.
        if (paused) {
            const auto* game_renderer = dynamic_cast<const BasicGameRenderer*>(&renderer);
            if (!game_renderer || !game_renderer->drawn_while_paused())
                return false;
        }
        // Place editing shows the edited plane and those behind it, and
        // the planeless renderers; nothing without the editor.
        return !editing || (editor && unsigned(renderer.plane) >= unsigned(editor->current_plane()));
    });

    // The split needs the planeless entries to come last, since everything from the first of them
    // on is drawn above the panel. With none, the second range is empty.
    const auto planeless = std::find_if(entries.begin(), entries.end(),
                                        [](const SceneRenderers::Entry& e) { return e.plane < 0; });
    Lighting* lighting = m_desktop.lighting();
    bool light_drawn = false;
    const std::shared_ptr<logic::DynamicObj> shown = game.dyn_obj_in_separate_window().lock();
    SceneRenderers::draw(graphics, entries.begin(), planeless, [&](BasicRenderer& renderer) {
        // Without this exit a renderer whose object is gone would match, as its null lock equals
        // the null `shown`.
        if (!shown)
            return;
        const auto* game_renderer = dynamic_cast<const BasicGameRenderer*>(&renderer);
        if (!game_renderer || game_renderer->game_object().lock() != shown)
            return;
        // The light goes in before the veil so that the veil darkens it too. The flag set below
        // then stops the light from being drawn a second time after the loop.
        if (lighting)
            lighting->draw(graphics);
        graphics.PushState();
        graphics.SetColor({0, 0, 0, g_veil_alpha.value()});
        graphics.FillRect(0, 0, m_desktop.dimensions().width, m_desktop.dimensions().height);
        graphics.PopState();
        light_drawn = true;
    });
    if (!light_drawn && lighting)
        lighting->draw(graphics);
    m_desktop.blot().draw(graphics);
    if (with_panel && m_desktop.interface())
        m_desktop.interface()->draw(graphics, dt, tick);
    SceneRenderers::draw(graphics, planeless, entries.end());
}

void SceneDrawing::draw_overlays(Vorn::Graphics& graphics)
{
    const bool fps = g_draw_fps.value();
    const bool stats = g_draw_stats.value();
    const bool shapes = g_draw_shapes.value();
    const bool rects = g_draw_shapes_rects.value();
    const bool level_name = g_draw_level_name.value();
    // With no switch on, the frame skips the state push and the font lookup.
    if (!fps && !stats && !shapes && !rects && !level_name)
        return;
    graphics.PushState();
    graphics.SetFont(lumora::skin()->find_font("DebugFont"));
    graphics.SetColor(kWhite);
    if (fps) {
        std::wostringstream text;
        text << L"Fps: " << game_app().fps();
        graphics.DrawString(text.str(), 30, 100);
    }
    if (stats) {
        graphics.DrawString(L"Lifes: " + std::to_wstring(m_desktop.game().lives()), 30, 100);
        graphics.DrawString(L"Points: " + std::to_wstring(m_desktop.game().points()), 30, 120);
    }
    if (shapes || rects)
        draw_shapes(graphics, shapes, rects);
    if (level_name) {
        // Set again because draw_shapes() leaves its black in the state.
        graphics.SetColor(kWhite);
        graphics.DrawString(platform::ansi_to_wide(m_desktop.level().name), 0, 20);
    }
    graphics.PopState();
}

// Marks shapes point by point for `pixels` and outlines their pick bounds for `rects`. The first
// asks the shape about each whole pixel in its bounds, so its cost grows with the area.
void SceneDrawing::draw_shapes(Vorn::Graphics& graphics, bool pixels, bool rects)
{
    const logic::ObjsDataManager& catalogue = *m_desktop.game().objs_data_manager();
    graphics.SetColor({0, 0, 0, 255});
    for (const auto& renderer : m_desktop.scene_renderers().list()) {
        const ShapeOf found = shape_of(*renderer, catalogue);
        if (!found.shape)
            continue;
        if (pixels) {
            // A presentation unknown to the catalogue counts as takeable, and the short-circuit
            // keeps presentation_data() from being dereferenced for it.
            const bool takeable = !catalogue.presentation_exists(found.presentation) ||
                                  catalogue.presentation_data(found.presentation)->takeable;
            if (takeable) {
                const math::Box2<float> box = found.shape->bounds();
                // Both ends are rounded down and the right one is left out: bounds from 10.2 to
                // 13.7 test x = 10, 11 and 12.
                for (int x = int(std::floor(box.left)); x < int(std::floor(box.right)); ++x)
                    for (int y = int(std::floor(box.top)); y < int(std::floor(box.bottom)); ++y)
                        if (found.shape->contains({float(x), float(y)}))
                            graphics.DrawLine(x, y, x, y);
            }
        }
        if (rects) {
            const math::Box2<float> box = found.shape->pick_bounds();
            // The size is truncated after the subtraction: 10.6 to 20.5 gives x = 10 and a width
            // of 9.
            graphics.DrawRect(int(box.left), int(box.top), int(box.right - box.left), int(box.bottom - box.top));
        }
    }
}

} // namespace vantr::game::gui
