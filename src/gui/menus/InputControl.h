#pragma once

#include "lumora/gui/Control.h"

#include <functional>
#include <memory>

namespace vantr::game::gui {

// An invisible control that hands key presses and button presses and
// releases to the screen that owns it, for screens that draw everything
// themselves. It takes part in every pointer and key event, as the level's
// desktop does, but never marks one as handled, so the other controls still
// see it; an event another control handled first is not passed on.
class InputControl : public vantr::lumora::Control
{
public:
    InputControl();
    ~InputControl() override;

    // Makes the control a child of `parent`.
    void attach(vantr::lumora::Control& parent);

    // Told with the key code of a key press.
    void set_on_key(std::function<void(int)> callback);
    void set_on_select_press(std::function<void()> callback);
    void set_on_select_release(std::function<void()> callback);
    void set_on_context_press(std::function<void()> callback);
    void set_on_context_release(std::function<void()> callback);

    vantr::lumora::ActivationResult activate(const vantr::lumora::events::Event& event) override;
    vantr::lumora::HandlingResult handle(const vantr::lumora::events::Event& event) override;

private:
    struct Callbacks;
    std::unique_ptr<Callbacks> m_callbacks;
};

} // namespace vantr::game::gui
