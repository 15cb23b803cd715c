/*
 * Hides the system pointer until a moment of play time, with infinity standing for no hide in
 * progress.
 */
#include "gui/level/CursorHideFoul.h"

#include "gui/app/CursorManager.h"

namespace vantr::game::gui {

void CursorHideFoul::start(float play_time, float seconds)
{
    if (running()) {
        // Adds to the end time, not to the present: an end at 12 plus 5 seconds gives 17.
        m_hidden_until += seconds;
        return;
    }
    m_hidden_until = play_time + seconds;
    m_cursors.hide_os_cursor();
}

void CursorHideFoul::update(float play_time)
{
    // Infinity is never reached by a finite play time, so an idle update does nothing.
    if (m_hidden_until <= play_time) {
        m_hidden_until = kUnset;
        m_cursors.show_os_cursor();
    }
}

void CursorHideFoul::on_screen_deactivated()
{
    // The end time is kept, so activation can hide the pointer again.
    if (running())
        m_cursors.show_os_cursor();
    m_cursors.set_alpha(255);
}

void CursorHideFoul::on_screen_activated()
{
    if (running())
        m_cursors.hide_os_cursor();
}

} // namespace vantr::game::gui
