#pragma once

#include "lumora/gui/BasicSpot.h"
#include "lumora/gui/TextImage.h"

namespace vantr::lumora {

// One line of text, rendered once and blitted: at most the spot's width of
// it, optionally centred on the position's x, or all of it turned.
class StringSpot : public BasicSpot
{
public:
    StringSpot();
    ~StringSpot() override;

    void set_text(const std::wstring& text);
    const std::wstring& text() const;
    // The font is not owned.
    void set_font(Vorn::Font* font);
    Vorn::Font* font() const;
    void set_color(const Vorn::Color& color);
    // Turns centring on; there is no way back.
    void set_option();
    bool is_centered() const;
    // Radians; a turned line always shows all of it.
    void set_angle(float angle);
    const math::Dimensions2<int>& size() const;

protected:
    void on_draw(Vorn::Graphics* graphics) override;

private:
    TextImage m_text;
    bool m_centered = false;
    float m_angle = 0;
};

} // namespace vantr::lumora
