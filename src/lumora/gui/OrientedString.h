#pragma once

#include "lumora/gui/BasicSpot.h"
#include "lumora/gui/TextImage.h"

namespace vantr::lumora {

// One line of text drawn turned by an angle about the middle of what is
// shown (at most the spot's width of it).
class OrientedString : public BasicSpot
{
public:
    OrientedString();
    ~OrientedString() override;

    void set_text(const std::wstring& text);
    const std::wstring& text() const;
    // The font is not owned.
    void set_font(Vorn::Font* font);
    void set_color(const Vorn::Color& color);
    // Radians.
    void set_angle(float angle);
    float angle() const;
    const math::Dimensions2<int>& size() const;

protected:
    void on_draw(Vorn::Graphics* graphics) override;

private:
    TextImage m_text;
    float m_angle = 0;
};

} // namespace vantr::lumora
