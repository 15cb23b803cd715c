#pragma once

#include "gui/app/ModalScreenWithText.h"
#include "lumora/gui/ImageTextPushButton.h"

#include <functional>
#include <memory>

namespace vantr::game::gui {

// The notice that a mini-game is complete, with one continue button. It
// never pops itself: the host's continue callback closes it. Escape and
// Enter do nothing.
class MiniGameCompleteScreen : public ModalScreenWithText
{
public:
    MiniGameCompleteScreen(ScreenSystem* system, std::function<void()> on_continue);
    ~MiniGameCompleteScreen() override;

    vantr::lumora::PushScreenEffect* create_push_effect() override;

    vantr::lumora::ImageTextPushButton& continue_button() { return m_continue; }

private:
    vantr::lumora::ImageTextPushButton m_continue;
    std::unique_ptr<vantr::lumora::PushScreenEffect> m_push_effect;
};

} // namespace vantr::game::gui
