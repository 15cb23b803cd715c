#pragma once

#include "gui/app/ModalScreenWithText.h"
#include "gui/menus/ScreenWithPushEffect.h"
#include "lumora/gui/ImageTextPushButton.h"

#include <functional>
#include <memory>
#include <string>

namespace vantr::game::gui {

// A question dialog with an OK button at P + "/ok" (as Enter) and, unless
// the question is a notice, a cancel button at P + "/cancel" (as Escape).
// By default either answer pops the dialog first; OK then tells the
// notification, which is how the opener learns the answer.
class ConfirmationScreen : public ScreenWithPushEffect<ModalScreenWithText>
{
public:
    ConfirmationScreen(ScreenSystem* system, const std::string& skin_path, bool with_cancel);
    ~ConfirmationScreen() override;

    void set_notify(std::function<void()> notify);

    void on_forward() override;
    void on_back() override;

    vantr::lumora::ImageTextPushButton& ok_button() const { return *m_ok; }
    // Null for a notice.
    vantr::lumora::ImageTextPushButton* cancel_button() const { return m_cancel.get(); }

protected:
    void pop_self();
    bool has_notify() const { return static_cast<bool>(m_notify); }
    // Calls a copy, so that a notification that replaces or frees this
    // dialog does not pull the callback from under itself.
    void notify() const;

private:
    std::function<void()> m_notify;
    std::unique_ptr<vantr::lumora::ImageTextPushButton> m_ok;
    std::unique_ptr<vantr::lumora::ImageTextPushButton> m_cancel;
};

} // namespace vantr::game::gui
