#pragma once

#include "vantr/lumora/gui/BasicSpot.h"

#include "framework/graphics/Color.h"

#include <memory>

namespace Vorn {
class Font;
}

namespace vantr::lumora {

// A block of text broken into lines that fit the spot's width, each line
// left-aligned or centred.
class TextSpot : public BasicSpot
{
public:
    static constexpr int kAlignLeft = 0;
    static constexpr int kAlignCenter = 1;

    TextSpot();
    ~TextSpot() override;

    // The font is not owned.
    void set_font(Vorn::Font* font);
    Vorn::Font* font() const;
    void set_color(const Vorn::Color& color);
    const Vorn::Color& color() const;
    // kAlignCenter centres every line; any other value aligns left.
    void set_align_horizontal(int align);
    int align_horizontal() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace vantr::lumora
