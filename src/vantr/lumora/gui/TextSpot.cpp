/*
 * Keeps the font, colour and alignment of a text spot in a State defined only here, which lets the
 * header manage with a forward declaration.
 */
#include "vantr/lumora/gui/TextSpot.h"

namespace vantr::lumora {

struct TextSpot::State
{
    Vorn::Font* font = nullptr;
    Vorn::Color color{0, 0, 0, 255};
    int align = TextSpot::kAlignLeft;
};

TextSpot::TextSpot() : m_state(std::make_unique<State>()) {}

// Defaulted here because unique_ptr needs the complete State to delete it.
TextSpot::~TextSpot() = default;

void TextSpot::set_font(Vorn::Font* font)
{
    m_state->font = font;
}

Vorn::Font* TextSpot::font() const
{
    return m_state->font;
}

void TextSpot::set_color(const Vorn::Color& color)
{
    m_state->color = color;
}

const Vorn::Color& TextSpot::color() const
{
    return m_state->color;
}

void TextSpot::set_align_horizontal(int align)
{
    m_state->align = align;
}

int TextSpot::align_horizontal() const
{
    return m_state->align;
}

} // namespace vantr::lumora
