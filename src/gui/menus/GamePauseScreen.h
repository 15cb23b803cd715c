#pragma once

#include "gui/app/ModalScreenWithText.h"
#include "gui/menus/DummyAnyKeyScreenControl.h"
#include "gui/menus/ScreenWithPushEffect.h"

#include <functional>

namespace vantr::game::gui {

// Shown while the game has lost the player's attention. Only a left press
// or the space bar on it ends the pause (regaining the focus does not):
// the screen then pops itself and tells the notification. While it is up
// and on top the main loop sleeps, to leave the machine alone.
class GamePauseScreen : public ScreenWithPushEffect<ModalScreenWithText>
{
public:
    explicit GamePauseScreen(ScreenSystem* system);
    ~GamePauseScreen() override;

    // Told after the screen has popped itself.
    void set_notify(std::function<void()> notify);

    void on_calculate() override;
    void on_push_effect_finished() override;
    void on_deactivated() override;

    bool done() const { return m_done; }

private:
    DummyAnyKeyScreenControl m_any_key;
    std::function<void()> m_notify;
    bool m_done = false;

    void on_any_key();
};

} // namespace vantr::game::gui
