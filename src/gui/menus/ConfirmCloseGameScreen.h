#pragma once

#include "gui/menus/ConfirmationScreen.h"

#include <functional>

namespace vantr::game::gui {

// Asks before the game closes. OK closes the dialog and tells the
// notification (the application's exit); cancel closes it and tells the
// cancel action (resuming a level paused for the question), when set.
class ConfirmCloseGameScreen : public ConfirmationScreen
{
public:
    explicit ConfirmCloseGameScreen(ScreenSystem* system);

    void set_on_cancel(std::function<void()> on_cancel);

    void on_forward() override;
    void on_back() override;

private:
    std::function<void()> m_on_cancel;
};

} // namespace vantr::game::gui
