/*
 * Both answers pop the dialog before running their action, so whatever the action opens comes
 * after the pop.
 */
#include "gui/menus/ConfirmCloseGameScreen.h"

#include "vantr/LogChannel.h"

namespace vantr::game::gui {

ConfirmCloseGameScreen::ConfirmCloseGameScreen(ScreenSystem* system)
    : ConfirmationScreen(system, "menu/confirm-close-game", true)
{
}

void ConfirmCloseGameScreen::set_on_cancel(std::function<void()> on_cancel)
{
    m_on_cancel = std::move(on_cancel);
}

void ConfirmCloseGameScreen::on_forward()
{
    LogChannel::unnamed_info().entry() << "ConfirmCloseGameScreen::on_forward()" << std::endl;
    pop_self();
    // notify() already copes with an empty callback; the test is here so that the second log line
    // appears only when something is called.
    if (has_notify()) {
        LogChannel::unnamed_info().entry() << "ConfirmCloseGameScreen::on_forward() -> m_notify()" << std::endl;
        notify();
    }
}

void ConfirmCloseGameScreen::on_back()
{
    pop_self();
    if (const std::function<void()> on_cancel = m_on_cancel)
        on_cancel();
}

} // namespace vantr::game::gui
