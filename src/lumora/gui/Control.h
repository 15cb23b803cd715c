#pragma once

#include "vantr/Dimensions2.h"
#include "vantr/Point2.h"
#include "lumora/gui/ActivationResult.h"
#include "lumora/gui/HandlingResult.h"
#include "lumora/gui/VitalityInformer.h"

#include <memory>
#include <string>

namespace Vorn {
class Graphics;
}

namespace vantr::lumora {

namespace events {
class Event;
}

struct Control_Impl_;

// The base of every on-screen control. A control draws and takes the
// framework's mouse calls through the one widget it owns, which the widget
// manager keeps in its tree; child controls' widgets are children of its
// widget. The screen system's dispatch asks each control whether it takes
// part in an event (`activate`) and then whether it handles it (`handle`).
// A parent never deletes its children: whoever made a control owns it.
class Control : public VitalityInformer
{
public:
    // No skin path, no parent, at (0, 0) with size (0, 0).
    Control();
    // A root control laid out from the skin under `name`.
    explicit Control(const std::string& name);
    // The same, then a child of `parent`.
    Control(Control& parent, const std::string& name);
    // Leaves the parent; the children only lose their parent widget.
    virtual ~Control();

    // The control shown as this control's tooltip while the mouse rests on it.
    virtual std::shared_ptr<Control> tooltip();
    virtual bool is_visually_editable();
    virtual ActivationResult activate(const events::Event& event);
    virtual HandlingResult handle(const events::Event& event);
    virtual void draw(Vorn::Graphics* g);
    virtual void on_child_added() {}
    // May change the requested position; the current one cancels the move.
    virtual void on_position_changing(math::Point2<int>& position);
    virtual void on_position_changed();
    virtual void on_dimensions_changing(math::Dimensions2<int>& dimensions);
    virtual void on_dimensions_changed();
    virtual void on_mouse_move(int x, int y);
    virtual void on_mouse_enter() {}
    virtual void on_mouse_leave() {}
    virtual void on_left_press(int x, int y);
    virtual void on_left_release(int x, int y);
    virtual void on_left_double_press(int x, int y);
    virtual void on_right_press(int x, int y);
    virtual void on_right_release(int x, int y);
    virtual void on_right_double_press(int x, int y);

    // Moves the child here from any other parent.
    void add_control(Control& child);
    void remove_from_parent();
    Control* parent() const;

    void set_visible(bool visible);
    void hide();
    bool is_visible() const;
    void set_enabled(bool enabled);
    void disable();
    bool is_enabled() const;
    void set_hand_cursor(bool hand);
    void clear_hand_cursor();

    void set_position(const math::Point2<int>& position);
    math::Point2<int> position() const;
    math::Point2<int> absolute_position() const;
    // Negative sides become 0.
    void set_dimensions(const math::Dimensions2<int>& dimensions);
    math::Dimensions2<int> dimensions() const;
    // Screen coordinates; the right and bottom edges are outside.
    bool hit_test(const math::Point2<int>& point) const;

    void invalidate();
    // Draws the control and its subtree into `g` with the control's origin
    // at (x, y), whatever the screens' draw flags say; nothing when hidden.
    // The control must be in a widget manager's tree.
    void draw_into(Vorn::Graphics& g, int x, int y);
    Control_Impl_& widget() const;
    const std::string& name() const;
    // Whether the screen that holds the control is the top of its stack.
    bool is_on_top_screen() const;

private:
    std::unique_ptr<Control_Impl_> m_impl;

    void load_layout();
};

} // namespace vantr::lumora
