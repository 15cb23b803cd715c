#pragma once

#include "lumora/gui/Control.h"

#include <memory>
#include <string>

namespace Vorn {
class Image;
}

namespace vantr::lumora {

class BasicScreen;

// The usual root control of a screen: draws the screen's background, takes
// part in every event and, on the top screen, passes Enter, Escape and the
// left press to the screen when no control in front of it handled them. A
// modal screen's root answers every event as handled, so nothing behind it
// sees input as unhandled.
class ScreenControl : public Control
{
public:
    // The background is the image named by the "path" of skin path +
    // "/background-image", else the image resource skin path + "/background".
    ScreenControl(const std::string& skin_path, BasicScreen* screen);
    ~ScreenControl() override;

    BasicScreen* screen() const;
    Vorn::Image* background() const;
    void set_background(Vorn::Image* image);
    // A modal root is centred on the screen.
    void set_modal(bool modal);

    void draw(Vorn::Graphics* g) override;
    void on_mouse_move(int x, int y) override;
    ActivationResult activate(const events::Event& event) override;
    HandlingResult handle(const events::Event& event) override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace vantr::lumora
