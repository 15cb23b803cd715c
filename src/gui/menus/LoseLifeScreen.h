#pragma once

#include "gui/app/ModalScreenWithText.h"
#include "lumora/gui/ImageTextPushButton.h"

#include <functional>

namespace vantr::game::gui {

// The notice that a level was restored after a life was lost. Its continue
// button, Escape and Enter all do one thing: tell the notification, which
// the level's owner gives and which closes the notice. Without one the
// notice stays as it is.
class LoseLifeScreen : public ModalScreenWithText
{
public:
    explicit LoseLifeScreen(ScreenSystem* system);
    ~LoseLifeScreen() override;

    void set_notify(std::function<void()> notify);

    void on_back() override;
    void on_forward() override;

    vantr::lumora::ImageTextPushButton& continue_button() { return m_continue; }

private:
    std::function<void()> m_notify;
    vantr::lumora::ImageTextPushButton m_continue;
};

} // namespace vantr::game::gui
