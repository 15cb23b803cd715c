/*
 * Chooses a cursor type from the scene's state and lends it to the cursor manager. The first
 * override stores the framework's cursor, later ones leave it alone, and giving back clears the
 * flag, so the next override stores it afresh.
 */
#include "gui/level/DesktopCursor.h"

#include "framework/app/VornAppBase.h"
#include "gui/app/CursorManager.h"

namespace vantr::game::gui {

int DesktopCursor::wanted(const Scene& scene)
{
    if (scene.accepts_clicks)
        return scene.logic_cursor;
    if (scene.play_time <= scene.last_ghost_hit + scene.ghost_kick_time)
        return kGhostInside;
    return scene.ghost_alive ? kGhostOutside : kNone;
}

int DesktopCursor::fade_alpha(float error, float error_for_foul)
{
    if (error_for_foul <= 0.0f)
        return 255;
    // An error of 25 with 100 for a foul gives 0.75 * 255, cut to 191.
    return int((1.0f - error / error_for_foul) * 255.0f);
}

void DesktopCursor::apply(CursorManager& cursors, int wanted_type)
{
    if (wanted_type == kNone) {
        give_back(cursors);
        return;
    }
    if (!m_overridden) {
        m_saved_framework_cursor = Vorn::gVornAppBase ? Vorn::gVornAppBase->GetSelectedCursor() : 0;
        m_overridden = true;
    }
    cursors.set_cursor(wanted_type);
}

void DesktopCursor::give_back(CursorManager& cursors)
{
    if (!m_overridden)
        return;
    cursors.set_cursor(CursorManager::type_of_framework_cursor(m_saved_framework_cursor));
    m_overridden = false;
}

} // namespace vantr::game::gui
