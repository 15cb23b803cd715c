/*
 * Eases the shown time up towards the play time and turns whole seconds into clock text.
 */
#include "gui/level/PanelClock.h"

#include "lumora/ConfigValueReadOnly.h"

#include <cstdio>

namespace vantr::game::gui {

namespace {

const lumora::ConfigValueReadOnly<float> g_clock_speed_max("game_interface/@clock_speed_max", 5.0f);

} // namespace

void PanelClock::advance(float target, float real_dt)
{
    const float catch_up = g_clock_speed_max.value() * real_dt;
    // The negative start value makes the first call jump. At a maximum speed of 5, a frame of 0.1
    // s adds 0.5 s at most.
    if (m_displayed < 0.0f || target <= m_displayed + catch_up)
        m_displayed = target;
    else
        m_displayed += catch_up;
}

std::wstring PanelClock::text() const
{
    return format(int(m_displayed));
}

std::wstring PanelClock::format(int seconds)
{
    wchar_t text[32];
    std::swprintf(text, 32, L"%02d:%02d:%02d", seconds / 3600, (seconds / 60) % 60, seconds % 60);
    return text;
}

} // namespace vantr::game::gui
