/*
 * Draws a line of text, supplied as an image by the text member, turned by the set angle. A change
 * of angle makes that member drop what it holds, and on_draw asks it for the image again.
 */
#include "lumora/gui/OrientedString.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

#include <algorithm>

namespace vantr::lumora {

OrientedString::OrientedString() = default;

OrientedString::~OrientedString() = default;

void OrientedString::set_text(const std::wstring& text)
{
    m_text.set_text(text);
}

const std::wstring& OrientedString::text() const
{
    return m_text.text();
}

void OrientedString::set_font(Vorn::Font* font)
{
    m_text.set_font(font);
}

void OrientedString::set_color(const Vorn::Color& color)
{
    m_text.set_color(color);
}

void OrientedString::set_angle(float angle)
{
    if (angle == m_angle)
        return;
    m_angle = angle;
    m_text.drop();
}

float OrientedString::angle() const
{
    return m_angle;
}

const math::Dimensions2<int>& OrientedString::size() const
{
    return m_text.size();
}

void OrientedString::on_draw(Vorn::Graphics* graphics)
{
    Vorn::MemoryImage* cache = graphics ? m_text.image() : nullptr;
    if (!cache)
        return;
    // Cuts the text on the right at the spot's width: a 120-pixel image in an 80-pixel spot shows
    // its left 80 pixels.
    const Vorn::Rect source(0, 0, std::min(cache->GetWidth(), dimensions().width), cache->GetHeight());
    if (source.mWidth < 1)
        return;
    graphics->DrawImageRotated(*cache, position().x, position().y, m_angle, source);
}

} // namespace vantr::lumora
