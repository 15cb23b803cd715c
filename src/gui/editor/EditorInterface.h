#pragma once

#include "core/LevelLocation.h"
#include "gui/editor/EditorCallbacks.h"
#include "gui/editor/PlacesWithUndo.h"
#include "vantr/Point2.h"
#include "lumora/gui/Control.h"

#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Vorn {
class Color;
class Graphics;
}

namespace vantr::game::logic {
class Place;
class PlacePosition;
}

namespace vantr::game::gui {

class GameDesktop;
class MoveablePoint;
class PlaceRenderer;

// The developer's place editor inside a running level: adds, selects,
// drags and deletes the level's places, warps their objects' corners,
// drags shadows, paints masks, moves draw levels, undoes and redoes, and
// saves the level's data file. The desktop forwards its keys, presses and
// drawing; an optional dialog library edits the selected place through
// the shared record.
class EditorInterface : public lumora::Control
{
public:
    enum class ObjEditMode
    {
        add_place = 0,
        texture_corners = 1,
        mask_paint = 2,
        mask_source = 3,
        select = 4,
    };
    using Places = std::list<logic::Place>;

    explicit EditorInterface(GameDesktop& desktop);
    ~EditorInterface() override;

    // Binds the record's operations; its address goes to the dialog library.
    EditorCallbacks* bind_callbacks();

    // From the desktop.
    void on_edit_mode_entered();
    void on_edit_mode_left();
    // A left press in edit mode off the visible editor control.
    void on_click();
    void on_select_press();
    void on_select_release();
    void on_context_press();
    void on_context_release();
    void refresh_selected();
    // Beside the control's own drawing, which stays callable.
    using lumora::Control::draw;
    void draw(Vorn::Graphics& graphics);
    void show_at_left();
    void show_at_right();
    void next_plane();
    void previous_plane();
    void delete_place();
    void copy_drawing_params();
    void paste_drawing_params();
    void undo();
    void redo();

    // The record's side.
    void select_place(Places::iterator place);
    void select_object_in_list(const std::string& name, bool apply);
    void select_shadow_in_list(const std::string& name, bool apply);
    void fill_objects();
    void fill_shadows();
    void fill_levels();
    void fill_dyn_objs();
    static Vorn::Color hue_to_color(float hue);

    // State, for the desktop and tests.
    ObjEditMode mode() const { return m_mode; }
    void set_mode(ObjEditMode mode);
    int current_plane() const { return m_current_plane; }
    Places& places() { return m_undo.places; }
    PlacesWithUndo& undo_document() { return m_undo; }
    // Null without a selection.
    logic::Place* selected() const;
    bool is_dragging() const { return m_dragged_handle != nullptr; }
    bool is_shadow_dragging() const { return m_shadow_drag.active; }
    EditorCallbacks& callbacks() { return m_callbacks; }
    const std::vector<core::LevelLocation>& levels() const { return m_levels; }
    // The pick radius: at least 6 pixels.
    static float pick_radius();
    // Half the side of a place's drawn square.
    static float place_radius();
    // Whether the visible control is under the cursor.
    bool cursor_on_control() const;
    // Whether a widget inside the editor's control has the keyboard focus:
    // keys typed there are not the editor's.
    bool has_child_focus() const;
    // Whether any widget of the window holds the keyboard focus.
    bool window_focus_held() const;

private:
    struct ShadowDrag
    {
        bool active = false;
        math::Vector2<float> start_offset;
        math::Point2<float> start_cursor;
    };

    void reload_places();
    void create_place_renderers();
    void remove_place_renderers();
    void add_place_renderer(logic::Place& place);
    std::shared_ptr<PlaceRenderer> renderer_of(const logic::Place& place) const;
    Places::iterator nearest_place();
    Places::iterator selected_place_by_image();
    void add_place(const math::Point2<float>& plane_point);
    // The cursor in the coordinates of window 0 and the current plane;
    // false when the cursor is outside window 0.
    bool cursor_in_plane(math::Point2<float>& point) const;
    math::Point2<float> to_plane(const math::Point2<float>& screen) const;
    logic::PlacePosition* selected_position() const;
    bool on_current_plane(const logic::PlacePosition& position) const;
    void apply_params();
    // A snapshot before a change.
    void record();
    void start_drag();
    void start_shadow_drag();
    void paint_mask();
    void choose_mask_source();
    void draw_places(Vorn::Graphics& graphics);
    void draw_quad_handles(Vorn::Graphics& graphics);
    void draw_info(Vorn::Graphics& graphics);
    // The anchor of the selected position's object quad on the screen.
    math::Vector2<float> anchor_offset(const logic::PlacePosition& position) const;
    // Refits a place's object params to its object's image; false when the
    // catalogue or the image is missing.
    bool fit_to_image(logic::Place& place, logic::PlacePosition& position) const;
    void bind_place_slots();
    void bind_value_slots();
    // Runs `change` on the selected place and position, after a snapshot
    // when `snapshot`.
    template <class Change>
    void change_selected(bool snapshot, Change change);
    void step_history(bool (DocWithUndo::*can)() const, void (DocWithUndo::*step)());
    void open_level();
    void save();
    void refit_all();
    void raise_or_lower_place(bool raise);
    void raise_or_lower_dyn_state(bool raise);

    GameDesktop& m_desktop;
    int m_current_plane = 0;
    Places::iterator m_selected_place;
    std::vector<core::LevelLocation> m_levels;
    std::map<const logic::Place*, std::weak_ptr<PlaceRenderer>> m_place_renderers;
    ShadowDrag m_shadow_drag;
    PlacesWithUndo m_undo;
    std::shared_ptr<MoveablePoint> m_dragged_handle;
    ObjEditMode m_mode = ObjEditMode::add_place;
    bool m_left_down = false;
    bool m_right_down = false;
    math::Point2<int> m_last_cursor;
    EditorCallbacks m_callbacks;
};

} // namespace vantr::game::gui
