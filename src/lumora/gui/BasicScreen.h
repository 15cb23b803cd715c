#pragma once

#include "vantr/Dimensions2.h"
#include "screens/Screen.h"

#include <memory>
#include <string>

namespace Vorn {
class Graphics;
}

namespace vantr::lumora {

class Control;
class PushScreenEffect;
class ScreenSystem;

// The base of every game screen: one root control (a ScreenControl unless
// another is given), a dark full-screen layer under it while the screen is
// modal, and the push effect that may draw the screen while it comes up.
// The stack's notifications become the framework's widget flags: a
// disabled screen's widgets stay attached but are neither updated nor
// drawn.
class BasicScreen : public screens::Screen
{
public:
    BasicScreen(ScreenSystem* system, const std::string& skin_path);
    // Takes ownership of `root`.
    BasicScreen(ScreenSystem* system, const std::string& skin_path, std::unique_ptr<Control> root);
    ~BasicScreen() override;

    // Null once the screen system is gone.
    ScreenSystem* screen_system() const;
    const std::string& skin_path() const;
    // Fails with "There is no control installed." without a root.
    Control& control() const;
    math::Dimensions2<int> dimensions() const;
    // The modal layer's darkness, 0..255.
    void set_modal_alpha(int alpha);
    void set_modal_alpha_fraction(float fraction);
    float modal_alpha() const;
    void set_controls_visible(bool visible);
    void hide_controls();

    void on_enabled() override;
    void on_disabled() override;
    void on_activated() override;
    // Advances the push effect.
    void on_calculate() override;

    // The modal layer joins the window.
    virtual void on_attaching();
    // Starts the push effect.
    virtual void on_shown();
    // The modal layer leaves the window.
    virtual void on_detached();
    virtual void on_popped() {}
    // Escape, Enter and an unhandled left press on the top screen.
    virtual void on_back() {}
    virtual void on_forward() {}
    virtual void on_select_press() {}
    // Drawing over the root's background.
    virtual void on_screen_control_draw(Vorn::Graphics*) {}
    virtual void on_mouse_move(int, int) {}
    // The effect shown while the screen comes up; null for none. The
    // screen does not own it.
    virtual PushScreenEffect* create_push_effect();
    virtual void on_push_effect_finished() {}

private:
    struct Impl_;
    std::unique_ptr<Impl_> m_impl;

    // Takes the effect control out and shows the controls again.
    void end_push_effect();
};

} // namespace vantr::lumora
