#pragma once

#include "gui/app/ModalScreenWithText.h"
#include "lumora/gui/ImageTextPushButton.h"

#include <functional>

namespace vantr::game::gui {

// The notice that the level's mission failed. Only its restart button
// answers (Escape and Enter do nothing): it tells the notification, whose
// owner closes the notice and leaves the level.
class MissionFailedScreen : public ModalScreenWithText
{
public:
    enum ButtonId
    {
        kRestart = 0,
    };

    explicit MissionFailedScreen(ScreenSystem* system);
    ~MissionFailedScreen() override;

    void set_notify(std::function<void(ButtonId)> notify);

    vantr::lumora::ImageTextPushButton& restart_button() { return m_restart; }

private:
    std::function<void(ButtonId)> m_notify;
    vantr::lumora::ImageTextPushButton m_restart;
};

} // namespace vantr::game::gui
