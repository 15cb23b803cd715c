#pragma once

#include "gui/menus/ConfirmationScreen.h"

#include <functional>

namespace vantr::game::gui {

// Asks whether the level starts again. OK pops the question, tells the
// notification (so its opener can close itself first) and then restarts
// the level through the callback the level gives; Cancel only pops.
class ConfirmLevelRestartScreen : public ConfirmationScreen
{
public:
    ConfirmLevelRestartScreen(ScreenSystem* system, std::function<void()> restart_level);
    ~ConfirmLevelRestartScreen() override;

    void on_forward() override;

private:
    std::function<void()> m_restart_level;
};

} // namespace vantr::game::gui
