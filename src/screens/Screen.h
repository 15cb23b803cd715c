#pragma once

#include <memory>

namespace vantr::screens {

class ScreenSystem;

// The base of every screen on the stack. The stack tells a screen through
// these hooks when it is enabled (runs every tick), when it becomes or stops
// being the top (active), and when a change of the stack was asked for.
// A screen belongs to whoever made it; destroying one that is still on the
// stack leaves a null entry there (and asks for a pop when it was the
// enabled top), so the stack never calls a dead screen.
class Screen
{
public:
    explicit Screen(ScreenSystem* system);
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;
    virtual ~Screen();

    ScreenSystem* screen_system() const;
    bool is_enabled() const;
    bool is_modal() const;
    // Calls on_enabled or on_disabled when the value changes.
    void set_enabled(bool enabled);
    bool is_top() const;

    virtual void on_enabled() {}
    virtual void on_disabled() {}
    // On the top screen when a change is asked for, unless it is modal.
    virtual void on_change_requested() {}
    virtual void on_activated() {}
    virtual void on_deactivated() {}
    // On the top screen after every request.
    virtual void on_change_queued() {}
    // Once per run of the screen system while enabled.
    virtual void on_calculate() {}
    virtual void reserved_hook() {}

private:
    friend class ScreenSystem;
    struct State;
    void mark_modal();
    void forget_system();
    std::unique_ptr<State> m_state;
};

} // namespace vantr::screens
