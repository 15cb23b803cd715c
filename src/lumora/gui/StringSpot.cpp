/*
 * Draws one line of text from the image that a TextImage supplies. The text, font and colour
 * setters pass straight through to that object, while centring and angle are kept here and applied
 * only when drawing, so changing them leaves the text image alone.
 */
#include "lumora/gui/StringSpot.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

#include <algorithm>

namespace vantr::lumora {

StringSpot::StringSpot() = default;

StringSpot::~StringSpot() = default;

void StringSpot::set_text(const std::wstring& text)
{
    m_text.set_text(text);
}

const std::wstring& StringSpot::text() const
{
    return m_text.text();
}

void StringSpot::set_font(Vorn::Font* font)
{
    m_text.set_font(font);
}

Vorn::Font* StringSpot::font() const
{
    return m_text.font();
}

void StringSpot::set_color(const Vorn::Color& color)
{
    m_text.set_color(color);
}

void StringSpot::set_option()
{
    m_centered = true;
}

bool StringSpot::is_centered() const
{
    return m_centered;
}

void StringSpot::set_angle(float angle)
{
    m_angle = angle;
}

const math::Dimensions2<int>& StringSpot::size() const
{
    return m_text.size();
}

void StringSpot::on_draw(Vorn::Graphics* graphics)
{
    Vorn::MemoryImage* cache = graphics ? m_text.image() : nullptr;
    if (!cache)
        return;
    // The width is cut to the spot, the height is not.
    const Vorn::Rect source(0, 0, std::min(cache->GetWidth(), dimensions().width), cache->GetHeight());
    const math::Point2<int> at = position();
    // Centring uses the cut width: a 200 pixel line in a spot 120 wide at x 300 starts at 240.
    const int x = m_centered ? at.x - source.mWidth / 2 : at.x;
    // The turn is about the middle of the whole text image.
    if (m_angle != 0)
        graphics->DrawImageRotated(*cache, x, at.y, m_angle, cache->GetWidth() / 2, cache->GetHeight() / 2);
    else
        graphics->DrawImage(*cache, x, at.y, source);
}

} // namespace vantr::lumora
