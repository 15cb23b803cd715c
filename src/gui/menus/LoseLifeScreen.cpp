/*
 * Shows the lose-life notice and sends its continue button, back and forward actions to one
 * notification, leaving the closing to whoever set it.
 */
#include "gui/menus/LoseLifeScreen.h"

namespace vantr::game::gui {

namespace {

constexpr const char* kPath = "menu/lose-life";

} // namespace

LoseLifeScreen::LoseLifeScreen(ScreenSystem* system)
    : ModalScreenWithText(system, kPath), m_continue(control(), std::string(kPath) + "/continue")
{
    // Capturing this is sound because the button is a member and is destroyed with the screen.
    m_continue.set_callback([this] { on_back(); });
}

LoseLifeScreen::~LoseLifeScreen() = default;

void LoseLifeScreen::set_notify(std::function<void()> notify)
{
    m_notify = std::move(notify);
}

void LoseLifeScreen::on_back()
{
    // A copy: the notification closes and may replace this notice.
    if (const std::function<void()> notify = m_notify)
        notify();
}

void LoseLifeScreen::on_forward()
{
    on_back();
}

} // namespace vantr::game::gui
