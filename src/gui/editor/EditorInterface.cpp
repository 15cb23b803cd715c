/*
 * Runs the place editor on top of the game view: it keeps a working list of places, turns clicks
 * and drags into changes to them, and draws their marks. Entering edit mode copies the level's
 * places into m_undo and gives each a renderer; from then on the selected iterator and the
 * renderer map both refer to elements of that list, so they must be dropped before the list is
 * replaced. Presses only start a drag, while draw moves it forward and paints masks once per
 * frame. Editing operations call record before they change a place, and the dialog's values travel
 * through m_callbacks.
 */
#include "gui/editor/EditorInterface.h"

#include "core/ObjsDataReader.h"
#include "core/SingleSession.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "gui/app/CursorManager.h"
#include "gui/app/ImageCache.h"
#include "gui/app/ScreenSystem.h"
#include "gui/render/BrushMask.h"
#include "gui/render/BrushParams.h"
#include "gui/editor/EditorDrawLevels.h"
#include "gui/editor/MoveablePoint_Place.h"
#include "gui/editor/MoveablePoint_TextureCorner.h"
#include "gui/level/GameDesktop.h"
#include "gui/level/LevelPosition.h"
#include "gui/render/PlaceRenderer.h"
#include "framework/app/widgets/WidgetManager.h"
#include "lumora/gui/Control_Impl_.h"
#include "logic/DynamicObj.h"
#include "logic/Game.h"
#include "logic/LevelObjsIndex.h"
#include "logic/ObjData.h"
#include "logic/ObjsDataManager.h"
#include "logic/PresentationData.h"
#include "logic/ShadowData.h"
#include "vantr/Expect.h"
#include "vantr/Throw.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/gui/AnimationData.h"
#include "lumora/gui/Skin.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

namespace vantr::game::gui {

namespace {

// Used to build the control and, with a name appended, to look up the text positions in draw_info.
const char* const kSkinPath = "menu/editor-interface";
const lumora::ConfigValueReadOnly<float> g_place_radius("editor/@place_radius", 3.0f);
const lumora::ConfigValueReadOnly<int> g_screen_lx("screen/@lx", 1024);
const lumora::ConfigValueReadOnly<int> g_screen_ly("screen/@ly", 768);
const lumora::ConfigValueReadOnly<bool> g_draw_control_rect("debug/@draw_control_rect", false);

constexpr int kDefaultCursor = 0;
constexpr int kBrushCursor = 11;
// A quad handle is taken within 5 pixels.
constexpr float kHandleRadiusSquare = 25.0f;

// One clipboard for the whole program, so params travel between levels.
std::optional<logic::TextureQuad>& clipboard()
{
    static std::optional<logic::TextureQuad> params;
    return params;
}

// Distances are compared squared, which spares the square root; the limit must then be squared
// too.
float length_sq(const math::Vector2<float>& v)
{
    return v.x * v.x + v.y * v.y;
}

} // namespace

EditorInterface::EditorInterface(GameDesktop& desktop)
    : Control(desktop, kSkinPath), m_desktop(desktop)
{
    // The end iterator stands for no selection, and selected() turns it into a null pointer.
    m_selected_place = m_undo.places.end();
}

EditorInterface::~EditorInterface()
{
    // The dialog may hold on to the record's operations: they go first.
    m_callbacks = EditorCallbacks();
}

float EditorInterface::place_radius()
{
    return g_place_radius.value();
}

// The clickable radius never falls below 6 pixels, however small the marks are drawn: the default
// place radius of 3 gives 6, while a configured 10 gives 10.
float EditorInterface::pick_radius()
{
    return std::max(6.0f, g_place_radius.value());
}

logic::Place* EditorInterface::selected() const
{
    return m_selected_place == m_undo.places.end() ? nullptr : &*m_selected_place;
}

logic::PlacePosition* EditorInterface::selected_position() const
{
    logic::Place* place = selected();
    return place ? &editable_position(m_desktop.game(), *place) : nullptr;
}

bool EditorInterface::on_current_plane(const logic::PlacePosition& position) const
{
    return position.plane_index() == m_current_plane;
}

bool EditorInterface::cursor_on_control() const
{
    return is_visible() && hit_test(m_desktop.cursor_position());
}

// Walks up from the parent of the focused widget, so focus on the editor itself does not count,
// only focus on something inside it. Without a manager or a focused widget the loop does not run
// and the answer is false.
bool EditorInterface::has_child_focus() const
{
    const Vorn::WidgetManager* manager = widget().mWidgetManager;
    const Vorn::Widget* focused = manager ? manager->mFocusWidget : nullptr;
    for (const Vorn::WidgetContainer* above = focused ? focused->mParent : nullptr; above; above = above->mParent)
        if (above == &widget())
            return true;
    return false;
}

bool EditorInterface::window_focus_held() const
{
    const Vorn::WidgetManager* manager = widget().mWidgetManager;
    return manager && manager->mFocusWidget && manager->mFocusWidget->mHasFocus;
}

void EditorInterface::set_mode(ObjEditMode mode)
{
    // A handle was chosen under the rules of the old mode, so a change of mode ends the drag.
    // Setting the same mode again leaves a running drag alone.
    if (mode != m_mode)
        m_dragged_handle.reset();
    m_mode = mode;
}

void EditorInterface::show_at_left()
{
    set_visible(true);
    set_position({0, 0});
}

void EditorInterface::show_at_right()
{
    set_visible(true);
    // Puts the right edge of the control on the right edge of the screen: 1024 wide with a control
    // of 200 gives x = 824.
    set_position({g_screen_lx.value() - dimensions().width, 0});
}

void EditorInterface::next_plane()
{
    // The size is cast before the subtraction, so with no planes the limit is -1 and the index
    // stays put instead of running up against a wrapped unsigned value.
    if (m_current_plane < int(m_desktop.game().planes().size()) - 1)
        ++m_current_plane;
}

void EditorInterface::previous_plane()
{
    if (m_current_plane > 0)
        --m_current_plane;
}

void EditorInterface::on_edit_mode_entered()
{
    // The handle was made for a place of the old list, which reload_places is about to replace.
    m_dragged_handle.reset();
    reload_places();
    fill_shadows();
    fill_levels();
    fill_objects();
    fill_dyn_objs();
    apply_params();
}

void EditorInterface::on_edit_mode_left()
{
    m_selected_place = m_undo.places.end();
    remove_place_renderers();
}

void EditorInterface::reload_places()
{
    m_undo.set_places(m_desktop.game().level_marking().places());
    // The old iterator may refer to an element that set_places has replaced, so it is reset before
    // the calls below can look at it.
    m_selected_place = m_undo.places.end();
    create_place_renderers();
    select_place(m_undo.places.end());
}

// The desktop is handed the renderer, and the map keeps only a weak reference under the address of
// the place. That address must be the one inside m_undo.places: list elements do not move when
// others are added or erased, so it holds until this place is erased or the list is replaced.
void EditorInterface::add_place_renderer(logic::Place& place)
{
    auto renderer = std::make_shared<PlaceRenderer>(&m_desktop, &place);
    m_desktop.add_renderer(renderer);
    m_place_renderers[&place] = renderer;
}

void EditorInterface::create_place_renderers()
{
    for (logic::Place& place : m_undo.places)
        add_place_renderer(place);
}

void EditorInterface::remove_place_renderers()
{
    // Renderers that have already expired are passed over; the others are made to let go of their
    // place before the list changes under them.
    for (auto& [place, weak] : m_place_renderers)
        if (const std::shared_ptr<PlaceRenderer> renderer = weak.lock())
            renderer->clear_place();
    m_place_renderers.clear();
}

// Throws both when the place has no entry and when its renderer has expired, so callers may use
// the result without a test. Places put into the list must therefore get a renderer before
// selected_place_by_image next runs.
std::shared_ptr<PlaceRenderer> EditorInterface::renderer_of(const logic::Place& place) const
{
    const auto found = m_place_renderers.find(&place);
    if (found == m_place_renderers.end())
        VANTR_THROW_RUNTIME_ERROR("Could not find renderer for place");
    std::shared_ptr<PlaceRenderer> renderer = found->second.lock();
    if (!renderer)
        VANTR_THROW_RUNTIME_ERROR("PlaceRenderer expired");
    return renderer;
}

// Goes from screen to the first window's coordinates and from there to the current plane, leaving
// out a step whose window or plane does not exist. Points outside the window are converted as
// well; cursor_in_plane is the one that rejects them.
math::Point2<float> EditorInterface::to_plane(const math::Point2<float>& screen) const
{
    const logic::Game& game = m_desktop.game();
    math::Point2<float> point = screen;
    if (game.windows().size() > 0)
        point = logic::GameWindows::to_local(game.windows().window(0), point);
    if (const logic::Plane* plane = game.planes().plane(unsigned(m_current_plane)))
        point = plane->from_screen(point);
    return point;
}

// Writes the point only when the cursor is in window 0; on false the caller's value is untouched
// and must not be used.
bool EditorInterface::cursor_in_plane(math::Point2<float>& point) const
{
    const math::Point2<float> cursor = m_desktop.cursor_position_f();
    if (m_desktop.game().windows().window_index(cursor) != 0)
        return false;
    point = to_plane(cursor);
    return true;
}

EditorInterface::Places::iterator EditorInterface::nearest_place()
{
    math::Point2<float> cursor;
    if (!cursor_in_plane(cursor))
        return m_undo.places.end();
    const float r = pick_radius();
    auto best = m_undo.places.end();
    // The limit starts at the squared radius and shrinks with each hit. With a radius of 6 it
    // starts at 36; a place 5 away lowers it to 25, and one 3 away then wins with 9. A place
    // exactly 6 away is still taken if none has been found before it.
    float best_distance = r * r;
    for (auto it = m_undo.places.begin(); it != m_undo.places.end(); ++it) {
        const logic::PlacePosition& position = it->position_curr(m_desktop.game());
        if (!on_current_plane(position))
            continue;
        const float distance = length_sq(position.position() - cursor);
        // Strictly nearer: ties keep the earlier place.
        if (distance < best_distance || (best == m_undo.places.end() && distance <= best_distance)) {
            best = it;
            best_distance = distance;
        }
    }
    return best;
}

EditorInterface::Places::iterator EditorInterface::selected_place_by_image()
{
    if (m_desktop.game().windows().window_index(m_desktop.cursor_position_f()) != 0)
        return m_undo.places.end();
    auto best = m_undo.places.end();
    int best_level = 0;
    for (auto it = m_undo.places.begin(); it != m_undo.places.end(); ++it) {
        const logic::PlacePosition& position = it->position_curr(m_desktop.game());
        if (!on_current_plane(position))
            continue;
        const std::shared_ptr<PlaceRenderer> renderer = renderer_of(*it);
        if (!renderer->drawer().contains(m_desktop.cursor_position_f()))
            continue;
        // The image drawn at the highest level wins, and on equal levels the earlier place stays.
        // The test for end() lets the first hit in whatever its level, so negative levels work
        // although best_level starts at 0.
        if (best == m_undo.places.end() || position.level() > best_level) {
            best = it;
            best_level = position.level();
        }
    }
    return best;
}

void EditorInterface::on_click()
{
    switch (m_mode) {
    case ObjEditMode::select: {
        // The point marks come first, so a place covered by a larger image can still be picked by
        // its mark. A click that hits neither keeps the present selection.
        auto found = nearest_place();
        if (found == m_undo.places.end())
            found = selected_place_by_image();
        if (found != m_undo.places.end())
            select_place(found);
        break;
    }
    case ObjEditMode::add_place: {
        math::Point2<float> point;
        if (!cursor_in_plane(point))
            break;
        // A click close to an existing mark selects that place instead of stacking a new one on
        // it.
        const auto found = nearest_place();
        if (found != m_undo.places.end())
            select_place(found);
        else
            this->add_place(point);
        break;
    }
    case ObjEditMode::mask_source:
        choose_mask_source();
        break;
    case ObjEditMode::texture_corners:
    case ObjEditMode::mask_paint:
        break;
    }
    // Keys go to the editor again, not to a dialog field.
    if (Vorn::WidgetManager* manager = widget().mWidgetManager)
        manager->SetFocus(nullptr);
}

void EditorInterface::add_place(const math::Point2<float>& plane_point)
{
    record();
    logic::Game& game = m_desktop.game();
    // The new place goes above everything on the plane: levels 2 and 5 give 6. An empty plane
    // gives 0, and so does one whose levels are all negative.
    int level = 0;
    EditorDrawLevels(m_desktop, m_undo.places, m_current_plane)
        .visit_plane_positions([&](logic::PlacePosition& position) { level = std::max(level, position.level() + 1); });
    logic::PlacePosition position(0, m_current_plane, plane_point, level, true);
    std::shared_ptr<logic::DynamicObj> parent;
    // The first dynamic object under the cursor becomes the parent. The assignment sits in the
    // condition, so parent is null again after each object of another type and stays null if none
    // fits.
    for (const std::weak_ptr<logic::MaterialObj>& weak :
         game.objs_index().objs_at(game, m_desktop.cursor_position_f()))
        if ((parent = std::dynamic_pointer_cast<logic::DynamicObj>(weak.lock())))
            break;
    const int id = game.level_marking().next_place_id();
    logic::Place place = parent ? logic::Place(id, *parent, position) : logic::Place(id, position);
    place.editor_flag = true;
    place.everpresent = true;
    // The place is moved into the list first, and the renderer is then made for the list's
    // element; the local variable's address would be dead after the return.
    m_undo.places.push_back(std::move(place));
    add_place_renderer(m_undo.places.back());
    select_place(std::prev(m_undo.places.end()));
}

void EditorInterface::delete_place()
{
    record();
    if (!selected())
        return;
    // The renderer lets go while the place still exists, and the map entry goes with it, since a
    // later place could be allocated at the same address.
    if (const auto found = m_place_renderers.find(&*m_selected_place); found != m_place_renderers.end()) {
        if (const std::shared_ptr<PlaceRenderer> renderer = found->second.lock())
            renderer->clear_place();
        m_place_renderers.erase(found);
    }
    m_undo.places.erase(m_selected_place);
    // The erase has invalidated m_selected_place, so the selection is cleared at once.
    select_place(m_undo.places.end());
}

void EditorInterface::copy_drawing_params()
{
    // Copies the whole quad by value, so later edits of this place do not reach the clipboard.
    // With nothing selected the earlier contents stay.
    if (const logic::PlacePosition* position = selected_position())
        clipboard() = position->image_quad();
}

void EditorInterface::paste_drawing_params()
{
    record();
    logic::PlacePosition* position = selected_position();
    if (!position || !clipboard())
        return;
    position->image_quad() = *clipboard();
    select_place(m_selected_place);
}

void EditorInterface::undo()
{
    step_history(&DocWithUndo::can_undo, &DocWithUndo::undo_state);
}

void EditorInterface::redo()
{
    step_history(&DocWithUndo::can_redo, &DocWithUndo::redo_state);
}

// Undo and redo differ only in the two member functions passed in. When there is no state to go
// to, nothing happens and the selection is kept; after a step nothing is selected, because the
// iterator belonged to the old places.
void EditorInterface::step_history(bool (DocWithUndo::*can)() const, void (DocWithUndo::*step)())
{
    if (!(m_undo.*can)())
        return;
    // The places are replaced: their renderers go and come back.
    select_place(m_undo.places.end());
    remove_place_renderers();
    (m_undo.*step)();
    create_place_renderers();
}

void EditorInterface::on_select_press()
{
    // Kept outside edit mode as well, so the button state is right when painting reads it; only
    // the drag depends on the mode.
    m_left_down = true;
    if (m_desktop.game().edit_mode() == 1)
        start_drag();
}

void EditorInterface::on_select_release()
{
    m_left_down = false;
    m_dragged_handle.reset();
}

void EditorInterface::on_context_press()
{
    m_right_down = true;
    // Cleared first, because start_shadow_drag sets it only when the press lands on the shadow and
    // otherwise returns without touching it.
    m_shadow_drag.active = false;
    if (m_desktop.game().edit_mode() == 1)
        start_shadow_drag();
}

void EditorInterface::on_context_release()
{
    m_right_down = false;
    m_shadow_drag.active = false;
}

// Gives the distance from the quad's base to the point where the image's junction point lands, so
// level position minus this offset is the base the corners are counted from. The image is that of
// the selected place, so the position passed in must belong to it. Missing data gives a zero
// offset.
math::Vector2<float> EditorInterface::anchor_offset(const logic::PlacePosition& position) const
{
    const logic::Place* place = selected();
    const logic::ObjsDataManager& catalogue = *m_desktop.game().objs_data_manager();
    if (!place || !catalogue.exist(place->obj_name()))
        return {};
    const std::string name = logic::presentation_name_by_type(*catalogue.obj_data(place->obj_name()));
    if (!catalogue.presentation_exists(name))
        return {};
    const std::shared_ptr<logic::PresentationData> data = catalogue.presentation_data(name);
    const ImageCache::Image image = m_desktop.image_cache().obj_image(name);
    if (!image || image->GetCelWidth() <= 0 || image->GetCelHeight() <= 0)
        return {};
    // A junction point of (20, 40) in a cel of 100 by 80 becomes the fraction (0.2, 0.5) before it
    // is mapped.
    const float cw = float(image->GetCelWidth()), ch = float(image->GetCelHeight());
    const math::Point2<float> mapped =
        position.image_quad().map_point({data->junction_point.x / cw, data->junction_point.y / ch}, cw, ch);
    return {mapped.x, mapped.y};
}

void EditorInterface::start_drag()
{
    logic::Place* place = selected();
    if (!place)
        return;
    // Recorded at the press, before the handle can move anything, so the whole drag is one step
    // back.
    record();
    const logic::Game& game = m_desktop.game();
    const math::Point2<float> cursor = m_desktop.cursor_position_f();
    logic::PlacePosition& position = editable_position(game, *place);
    const math::Point2<float> screen = level_position(game, position);
    if (m_mode == ObjEditMode::texture_corners) {
        const math::Point2<float> base = screen - anchor_offset(position);
        const logic::TextureQuad& quad = position.image_quad();
        // Even i is a corner, odd i the middle of the edge that follows it. For i = 3, c is 1: the
        // handle lies between corners 1 and 2 and gets number 5. For i = 7 the edge runs from
        // corner 3 back to 0, number 7. The first handle in reach ends the loop.
        for (unsigned i = 0; i < 8 && !m_dragged_handle; ++i) {
            // Corner 0, edge 0, corner 1, edge 1, ...
            const int c = int(i / 2);
            const math::Point2<float> offset =
                i % 2 == 0 ? quad.corner(c) : (quad.corner(c) + quad.corner((c + 1) % 4)) * 0.5f;
            const math::Point2<float> handle{base.x + offset.x, base.y + offset.y};
            if (length_sq(handle - cursor) < kHandleRadiusSquare)
                m_dragged_handle = std::make_shared<MoveablePoint_TextureCorner>(
                    game, *place, i % 2 == 0 ? unsigned(c) : unsigned(4 + c), handle, cursor);
        }
    }
    if (m_dragged_handle)
        return;
    const float r = pick_radius();
    const bool near = length_sq(screen - cursor) <= r * r;
    // In select mode a press anywhere drags the selected place, even far from its mark. Adding and
    // corner editing need the press near the mark, and the mask modes never move a place.
    if (m_mode == ObjEditMode::select || ((m_mode == ObjEditMode::add_place || m_mode == ObjEditMode::texture_corners) && near))
        m_dragged_handle = std::make_shared<MoveablePoint_Place>(game, *place, cursor);
}

void EditorInterface::start_shadow_drag()
{
    logic::Place* place = selected();
    const logic::ObjsDataManager& catalogue = *m_desktop.game().objs_data_manager();
    if (!place || !catalogue.shadow_exists(place->m_obj_creation_data.shadow_name))
        return;
    record();
    const std::shared_ptr<logic::ShadowData> shadow = catalogue.shadow_data(place->m_obj_creation_data.shadow_name);
    const ImageCache::Image image = m_desktop.image_cache().shadow_image(shadow->file_name);
    if (!image)
        return;
    const math::Vector2<float>& offset = place->m_obj_creation_data.shadow_offset;
    const math::Point2<float> screen = level_position(m_desktop.game(), place->position_curr(m_desktop.game()));
    // Screen position of the shadow image: with the place at x = 300, a junction point at 40 and
    // an offset of 10, the left edge is 270. The test below includes the left and top edges and
    // leaves out the right and bottom ones.
    const float left = screen.x - shadow->junction_point.x + offset.x;
    const float top = screen.y - shadow->junction_point.y + offset.y;
    const math::Point2<float> cursor = m_desktop.cursor_position_f();
    if (cursor.x >= left && cursor.x < left + float(image->GetWidth()) && cursor.y >= top &&
        cursor.y < top + float(image->GetHeight()))
        m_shadow_drag = {true, offset, cursor};
}

void EditorInterface::paint_mask()
{
    logic::Place* place = selected();
    // Painting needs a selected place and a held button, and stops over the control so that using
    // the panel does not mark the mask beneath it.
    if (!place || !(m_left_down || m_right_down) || cursor_on_control())
        return;
    core::ObjsDataReader& reader = m_desktop.session().objs_data_reader();
    const core::ObjsDataReader::MaskHandle mask = reader.find_mask(place->obj_name());
    if (!mask)
        return;
    BrushParams params;
    params.size = m_callbacks.brush_size;
    params.alpha_max = 255.0f;
    // The soft rim is a quarter of the brush: size 40 gives 10.
    params.smooth_len = m_callbacks.brush_size / 4.0f;
    const std::shared_ptr<BrushMask> brush = create_brush_mask(params);
    const logic::ObjsDataManager catalogue = reader.data();
    const math::Point2<int> cursor = m_desktop.cursor_position();
    // The stroke runs from the cursor of the previous draw to the present one, so a fast movement
    // leaves no gaps between frames.
    const math::Vector2<float> stroke{float(cursor.x - m_last_cursor.x), float(cursor.y - m_last_cursor.y)};
    const float length = std::sqrt(length_sq(stroke));
    const math::Vector2<float> u = length > 0.0f ? stroke / length : math::Vector2<float>{};
    // Steps one pixel at a time and clamps the last step to the end: a length of 2.5 is painted at
    // 0, 1, 2 and 2.5. A still cursor has length 0 and a zero direction, which avoids the division
    // and still paints once.
    for (float s = 0.0f; s < length + 1.0f; s += 1.0f) {
        const float step = std::min(s, length);
        const math::Point2<int> point{int(float(m_last_cursor.x) + u.x * step),
                                      int(float(m_last_cursor.y) + u.y * step)};
        for (const BrushMask::Entry& pixel : brush->entries) {
            const math::Point2<float> plane =
                to_plane({float(point.x + pixel.x), float(point.y + pixel.y)});
            const math::Point2<int> target{int(plane.x), int(plane.y)};
            if (m_left_down)
                mask->paint(catalogue, target, std::uint8_t(pixel.alpha), 0);
            // The right button passes the complement with the other mode number: a brush alpha of
            // 200 arrives as 55. With both buttons held, both calls are made for each pixel.
            if (m_right_down)
                mask->paint(catalogue, target, std::uint8_t(255 - pixel.alpha), 1);
        }
    }
}

void EditorInterface::choose_mask_source()
{
    logic::Place* place = selected();
    if (!place)
        return;
    const auto found = nearest_place();
    core::ObjsDataReader& reader = m_desktop.session().objs_data_reader();
    const logic::ObjsDataManager catalogue = reader.data();
    if (found == m_undo.places.end() || !catalogue.exist(found->obj_name()))
        return;
    const std::string source = logic::presentation_name_by_type(*catalogue.obj_data(found->obj_name()));
    if (!catalogue.presentation_exists(source))
        return;
    // The old mask goes before the new one is named and added, so the place never has two.
    if (reader.find_mask(place->obj_name()))
        reader.remove_mask(place->obj_name());
    const logic::Game& game = m_desktop.game();
    core::ObjsDataReader::MaskHandle mask(new core::MaskData(reader.unique_mask_name(source),
                                                             place->position_curr(game).position(), source,
                                                             found->position_curr(game).position()));
    mask->attach(reader);
    mask->expand();
    reader.add_mask(mask);
    // Switched last, once the mask is in the reader: from here on find_mask with the place's
    // object name leads paint_mask and draw_info to it.
    place->m_obj_creation_data.obj_name = mask->name();
}

// Also carries the editor's per-frame work: painting and dragging happen here, before the marks
// are drawn, so these show the new positions. Outside edit mode it returns before touching the
// graphics state, which is otherwise pushed and popped as a pair.
void EditorInterface::draw(Vorn::Graphics& graphics)
{
    if (m_desktop.game().edit_mode() != 1)
        return;
    const bool on_control = cursor_on_control();
    const math::Point2<int> cursor = m_desktop.cursor_position();
    graphics.PushState();
    if (m_mode == ObjEditMode::mask_paint && !on_control) {
        paint_mask();
        m_desktop.screen_system()->cursor_manager().set_cursor(kBrushCursor);
        BrushParams params;
        params.size = m_callbacks.brush_size;
        params.smooth_len = m_callbacks.brush_size / 4.0f;
        const std::shared_ptr<BrushMask> brush = create_brush_mask(params);
        for (const BrushMask::Entry& pixel : brush->entries) {
            graphics.SetColor({255, 255, 255, pixel.alpha});
            graphics.DrawRect(cursor.x + pixel.x, cursor.y + pixel.y, 1, 1);
        }
    } else {
        m_desktop.screen_system()->cursor_manager().set_cursor(kDefaultCursor);
    }
    graphics.SetFont(lumora::skin()->find_font("DebugFont"));
    graphics.SetColor({0, 0, 0, 255});
    graphics.DrawString(std::to_wstring(m_undo.places.size()), 600, 500);
    if (m_dragged_handle) {
        m_dragged_handle->move(m_desktop.cursor_position_f());
        // The dragged position is copied into the record before apply_params, so the dialog is
        // refreshed with the new coordinates.
        if (const logic::PlacePosition* position = selected_position()) {
            m_callbacks.pos_x = position->position().x;
            m_callbacks.pos_y = position->position().y;
        }
        apply_params();
    }
    if (m_shadow_drag.active && !m_desktop.is_paused())
        if (logic::Place* place = selected())
            place->m_obj_creation_data.shadow_offset =
                m_shadow_drag.start_offset + (m_desktop.cursor_position_f() - m_shadow_drag.start_cursor);
    draw_places(graphics);
    if (m_mode == ObjEditMode::texture_corners)
        draw_quad_handles(graphics);
    if (is_visible())
        draw_info(graphics);
    graphics.PopState();
    // Stored at the very end, because paint_mask above still needs the previous cursor as the
    // start of its stroke.
    m_last_cursor = cursor;
}

void EditorInterface::draw_places(Vorn::Graphics& graphics)
{
    const logic::Game& game = m_desktop.game();
    const float r = place_radius();
    // The selected place gets a black frame outside its red square. With a radius of 3 the square
    // is 6 wide and starts at p - 3, while the frame is 10 wide and starts at p - 5, leaving a gap
    // between them.
    if (const logic::PlacePosition* position = selected_position(); position && on_current_plane(*position)) {
        const math::Point2<float> p = level_position(game, *position);
        graphics.SetColor({0, 0, 0, 255});
        graphics.DrawRect(int(p.x - r - 2), int(p.y - r - 2), int(2 * r + 4), int(2 * r + 4));
    }
    graphics.SetColor({255, 0, 0, 255});
    for (const logic::Place& place : m_undo.places) {
        const logic::PlacePosition& position = place.position_curr(game);
        if (!on_current_plane(position))
            continue;
        const math::Point2<float> p = level_position(game, position);
        graphics.FillRect(int(p.x - r), int(p.y - r), int(2 * r), int(2 * r));
    }
}

void EditorInterface::draw_quad_handles(Vorn::Graphics& graphics)
{
    const logic::PlacePosition* position = selected_position();
    if (!position || !on_current_plane(*position))
        return;
    // Same base as in start_drag, so the squares appear exactly where a press will catch them.
    const math::Point2<float> base = level_position(m_desktop.game(), *position) - anchor_offset(*position);
    const logic::TextureQuad& quad = position->image_quad();
    const auto at = [&](const math::Point2<float>& offset) {
        return math::Point2<int>{int(base.x + offset.x), int(base.y + offset.y)};
    };
    const auto square = [&](const math::Point2<int>& p) {
        graphics.SetColor({0, 0, 0, 255});
        graphics.FillRect(p.x - 3, p.y - 3, 6, 6);
        graphics.SetColor({255, 255, 255, 255});
        graphics.FillRect(p.x - 1, p.y - 1, 2, 2);
    };
    static const Vorn::Color kEdgeColours[4] = {{255, 255, 255, 255}, {255, 0, 0, 255}, {0, 255, 0, 255},
                                                {0, 0, 255, 255}};
    for (int i = 0; i < 4; ++i) {
        const math::Point2<int> corner = at(quad.corner(i));
        square(corner);
        // The square just drawn leaves white as the current colour, so the corner number is white
        // as well.
        graphics.DrawString(std::to_wstring(i), corner.x, corner.y);
        const math::Point2<int> next = at(quad.corner((i + 1) % 4));
        graphics.SetColor(kEdgeColours[i]);
        graphics.DrawLine(corner.x, corner.y, next.x, next.y);
        // Marks the middle of the edge before this corner: corners 3 and 0 for i = 0, 0 and 1 for
        // i = 1. Four passes cover the four edges.
        square(at((quad.corner((i + 3) % 4) + quad.corner(i)) * 0.5f));
    }
}

void EditorInterface::draw_info(Vorn::Graphics& graphics)
{
    lumora::Skin* skin = lumora::skin();
    graphics.SetColor({0, 0, 0, 255});
    const math::Point2<int> planes = skin->position(std::string(kSkinPath) + "/planes_info");
    // Planes are counted from 0 inside and shown from 1, so index 0 of three planes reads "Plane:
    // 1 of 3".
    graphics.DrawString(L"Plane: " + std::to_wstring(m_current_plane + 1) + L" of " +
                            std::to_wstring(m_desktop.game().planes().size()),
                        planes.x, planes.y);
    const logic::Place* place = selected();
    // The source line belongs to the two mask modes and needs a selected place. If that place has
    // no mask, the label is drawn with nothing after it.
    if ((m_mode != ObjEditMode::mask_paint && m_mode != ObjEditMode::mask_source) || !place)
        return;
    std::wostringstream text;
    text << L"Mask source: ";
    if (const auto mask = m_desktop.session().objs_data_reader().find_mask(place->obj_name()))
        text << std::wstring(mask->source_name().begin(), mask->source_name().end()) << L" ("
             << mask->source_position().x << L"; " << mask->source_position().y << L")";
    const math::Point2<int> source = skin->position(std::string(kSkinPath) + "/mask_source");
    graphics.DrawString(text.str(), source.x, source.y);
}

} // namespace vantr::game::gui
