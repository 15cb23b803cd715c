#pragma once

#include <string>

namespace vantr::game::gui {

// The level clock of the panel: it shows the play time, counting a jump up
// visibly at no more than "game_interface/@clock_speed_max" seconds of play
// time per real second, and showing a drop at once.
class PanelClock
{
public:
    // Towards `target` seconds after `real_dt` real seconds; the first call
    // shows the target itself.
    void advance(float target, float real_dt);
    float displayed() const { return m_displayed; }
    // "hh:mm:ss" of the whole seconds shown; hours above 99 keep all their digits.
    std::wstring text() const;

    static std::wstring format(int seconds);

private:
    float m_displayed = -1.0f;
};

} // namespace vantr::game::gui
