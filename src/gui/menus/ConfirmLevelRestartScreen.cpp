#include "gui/menus/ConfirmLevelRestartScreen.h"

namespace vantr::game::gui {

namespace {

constexpr const char* kPath = "menu/ConfirmLevelRestartScreen";

} // namespace

ConfirmLevelRestartScreen::ConfirmLevelRestartScreen(ScreenSystem* system, std::function<void()> restart_level)
    : ConfirmationScreen(system, kPath, true), m_restart_level(std::move(restart_level))
{
}

ConfirmLevelRestartScreen::~ConfirmLevelRestartScreen() = default;

void ConfirmLevelRestartScreen::on_forward()
{
    // The opener closes itself in the notification; the restart may free
    // this dialog, so it runs from a copy, last.
    const std::function<void()> restart = m_restart_level;
    ConfirmationScreen::on_forward();
    if (restart)
        restart();
}

} // namespace vantr::game::gui
