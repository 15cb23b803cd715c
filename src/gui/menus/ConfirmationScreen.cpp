/*
 * Routes the buttons to the virtual on_forward() and on_back(), so a subclass that overrides them
 * changes what the clicks do as well.
 */
#include "gui/menus/ConfirmationScreen.h"

#include "gui/app/ScreenSystem.h"

namespace vantr::game::gui {

ConfirmationScreen::ConfirmationScreen(ScreenSystem* system, const std::string& skin_path, bool with_cancel)
    : ScreenWithPushEffect<ModalScreenWithText>(system, skin_path),
      m_ok(std::make_unique<vantr::lumora::ImageTextPushButton>(control(), skin_path + "/ok"))
{
    m_ok->set_callback([this] { on_forward(); });
    if (with_cancel) {
        // Without cancel the pointer stays null, but on_back() still closes the dialog when
        // called.
        m_cancel = std::make_unique<vantr::lumora::ImageTextPushButton>(control(), skin_path + "/cancel");
        m_cancel->set_callback([this] { on_back(); });
    }
}

ConfirmationScreen::~ConfirmationScreen() = default;

void ConfirmationScreen::set_notify(std::function<void()> notify)
{
    m_notify = std::move(notify);
}

void ConfirmationScreen::on_forward()
{
    // The pop names no screen, so it comes first: a notification that opens another screen must
    // not have that one popped instead.
    pop_self();
    notify();
}

void ConfirmationScreen::on_back()
{
    pop_self();
}

void ConfirmationScreen::pop_self()
{
    screen_system()->pop_screen();
}

void ConfirmationScreen::notify() const
{
    if (const std::function<void()> notify = m_notify)
        notify();
}

} // namespace vantr::game::gui
