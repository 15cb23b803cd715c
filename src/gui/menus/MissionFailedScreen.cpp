#include "gui/menus/MissionFailedScreen.h"

namespace vantr::game::gui {

namespace {

constexpr const char* kPath = "menu/mission-failed";

} // namespace

MissionFailedScreen::MissionFailedScreen(ScreenSystem* system)
    : ModalScreenWithText(system, kPath), m_restart(control(), std::string(kPath) + "/restart")
{
    m_restart.set_callback([this] {
        // A copy: the notification closes and may replace this notice.
        if (const std::function<void(ButtonId)> notify = m_notify)
            notify(kRestart);
    });
}

MissionFailedScreen::~MissionFailedScreen() = default;

void MissionFailedScreen::set_notify(std::function<void(ButtonId)> notify)
{
    m_notify = std::move(notify);
}

} // namespace vantr::game::gui
