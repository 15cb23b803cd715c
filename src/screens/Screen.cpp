/*
 * Holds a screen's link to its stack and its enabled and modal flags. The stack sets the flags,
 * and changing the enabled one runs the matching hook. A dying screen reports to its stack, unless
 * the stack went first and cut the link through forget_system.
 */
#include "screens/Screen.h"

#include "screens/ScreenSystem.h"

namespace vantr::screens {

struct Screen::State
{
    ScreenSystem* system;
    bool enabled = false;
    bool modal = false; // set by a modal push, never cleared
};

Screen::Screen(ScreenSystem* system) : m_state(std::make_unique<State>(State{system}))
{
}

Screen::~Screen()
{
    // The derived part is already gone here, so hooks the stack calls on this screen meanwhile
    // reach the base versions.
    if (m_state->system)
        m_state->system->screen_destroyed(this);
}

ScreenSystem* Screen::screen_system() const
{
    return m_state->system;
}

bool Screen::is_enabled() const
{
    return m_state->enabled;
}

bool Screen::is_modal() const
{
    return m_state->modal;
}

void Screen::set_enabled(bool enabled)
{
    if (m_state->enabled == enabled)
        return;
    // Stored before the hook runs, so a hook that asks is_enabled gets the new value.
    m_state->enabled = enabled;
    if (enabled)
        on_enabled();
    else
        on_disabled();
}

void Screen::mark_modal()
{
    m_state->modal = true;
}

void Screen::forget_system()
{
    m_state->system = nullptr;
}

bool Screen::is_top() const
{
    return m_state->system && m_state->system->top_screen() == this;
}

} // namespace vantr::screens
