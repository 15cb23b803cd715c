#pragma once

#include "lumora/gui/BasicStatic.h"

#include <memory>
#include <string>

namespace Vorn {
class Color;
class Font;
}

namespace vantr::lumora {

class TextSpot;

// A block of text from the skin, with an optional typewriter reveal: every
// period `step` more characters show in full colour while the next `step`
// fade in.
class StaticText : public BasicStatic
{
public:
    // No skin, no parent: empty text, no font, size (0, 0).
    StaticText();
    // Text, font, colour and size from the skin under `name` when it is
    // not empty.
    StaticText(Control& parent, const std::string& name);
    ~StaticText() override;

    void draw(Vorn::Graphics* g) override;
    void on_dimensions_changing(math::Dimensions2<int>& dimensions) override;

    // Shows the whole text, or restarts a running reveal.
    void set_text(const std::wstring& text);
    const std::wstring& text() const;
    // The font is not owned.
    void set_font(Vorn::Font* font);
    void set_color(const Vorn::Color& color);
    TextSpot& spot();
    // Breaks the text at the control's width and takes the laid-out size.
    void fit_to_text();

    // A period of 0 stops further steps and leaves the text as it stands.
    void set_reveal(int step, float period);
    void update(float seconds);

private:
    struct State;
    std::unique_ptr<State> m_state;

    void load_skin();
    void restart_reveal();
};

} // namespace vantr::lumora
