#pragma once

#include "gui/app/BasicModalScreen.h"
#include "gui/menus/ScreenWithPushEffect.h"
#include "lumora/gui/EditBox.h"
#include "lumora/gui/ImageTextPushButton.h"
#include "lumora/gui/TextSpot.h"

#include <functional>
#include <memory>
#include <string>

namespace vantr::game::gui {

// Asks the name of a new player. OK (or Enter) is open only for a name
// that is not empty and that no player has yet (exactly: case counts); it
// tells the notification the name and leaves popping to the opener. When
// cancelling is allowed, cancel (or Escape) tells the empty name; the very
// first player cannot cancel.
class NewPlayerScreen : public ScreenWithPushEffect<BasicModalScreen>
{
public:
    NewPlayerScreen(ScreenSystem* system, bool cancel_allowed);
    ~NewPlayerScreen() override;

    void set_notify(std::function<void(const std::string&)> notify);

    void on_activated() override;
    void on_forward() override;
    void on_back() override;
    void on_screen_control_draw(Vorn::Graphics* graphics) override;

    // The typed name in the game's narrow code page.
    std::string name() const;
    bool name_acceptable() const;

    vantr::lumora::EditBox& edit() const { return *m_edit; }
    vantr::lumora::ImageTextPushButton& ok_button() const { return *m_ok; }
    vantr::lumora::ImageTextPushButton& cancel_button() const { return *m_cancel; }

private:
    std::unique_ptr<vantr::lumora::EditBox> m_edit;
    std::unique_ptr<vantr::lumora::ImageTextPushButton> m_ok;
    std::unique_ptr<vantr::lumora::ImageTextPushButton> m_cancel;
    vantr::lumora::TextSpot m_text;
    std::function<void(const std::string&)> m_notify;
    bool m_cancel_allowed;

    void on_name_changed();
    void tell(const std::string& name) const;
};

} // namespace vantr::game::gui
