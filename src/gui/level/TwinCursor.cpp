/*
 * Finds the spot in one of the level's two windows that matches the pointer's spot in the other,
 * and draws the cursor image there. Nothing is cached: each call works from the desktop's current
 * game and cursor position. Both the activity test and the mirroring rely on window_of, so they
 * agree on which window holds the pointer.
 */
#include "gui/level/TwinCursor.h"

#include "gui/app/CursorManager.h"
#include "gui/app/ScreenSystem.h"
#include "gui/level/GameDesktop.h"
#include "logic/Game.h"
#include "logic/GameWindows.h"
#include "logic/TaskListType.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

namespace vantr::game::gui {

namespace {

// Index of the window of the two that holds the point, or -1.
int window_of(const logic::GameWindows& windows, const math::Point2<float>& point)
{
    if (windows.size() < 2)
        return -1;
    // Should the windows overlap, the lower index wins.
    for (int i = 0; i < 2; ++i)
        if (logic::GameWindows::contains(windows.window(std::size_t(i)), point))
            return i;
    return -1;
}

bool differences(const logic::Game& game)
{
    return game.play_mode() == int(logic::TaskListType::differences);
}

} // namespace

bool TwinCursor::is_active() const
{
    const logic::Game& game = m_desktop.game();
    return differences(game) && window_of(game.windows(), m_desktop.cursor_position_f()) >= 0;
}

math::Point2<float> TwinCursor::mirrored_point() const
{
    const logic::GameWindows& windows = m_desktop.game().windows();
    const math::Point2<float> cursor = m_desktop.cursor_position_f();
    const int a = window_of(windows, cursor);
    if (a < 0)
        return {0.0f, 0.0f};
    const math::Point2<float> local = logic::GameWindows::to_local(windows.window(std::size_t(a)), cursor);
    // 1 - a swaps 0 and 1, so the local point carries over in either direction.
    return logic::GameWindows::from_local(windows.window(std::size_t(1 - a)), local);
}

void TwinCursor::draw(Vorn::Graphics& graphics) const
{
    const logic::Game& game = m_desktop.game();
    // is_active must hold before mirrored_point is used, since its (0, 0) for a pointer outside
    // both windows looks like a real position.
    if (!differences(game) || game.edit_mode() != 0 || !m_desktop.scene_accepts_clicks() ||
        !m_desktop.is_on_top_screen() || !is_active())
        return;
    const CursorManager::CursorData& cursor = m_desktop.screen_system()->cursor_manager().current_cursor_data();
    if (!cursor.image)
        return;
    const math::Point2<float> at = mirrored_point();
    // Subtracting the hot spot aligns the cursor's active pixel: (300.7, 200) with hot spot (4, 2)
    // draws at (296, 198).
    graphics.DrawImage(*cursor.image, int(at.x) - cursor.hot_spot.x, int(at.y) - cursor.hot_spot.y);
}

} // namespace vantr::game::gui
