/*
 * Keeps one line of text as a rendered image together with its size. Changing text or font
 * measures at once, so the size is known before any drawing, while the image is rendered when
 * first asked for and reused until a setter drops it.
 */
#include "lumora/gui/TextImage.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

namespace vantr::lumora {

namespace {

constexpr int kMargin = 10;

} // namespace

TextImage::TextImage() = default;

TextImage::~TextImage() = default;

bool TextImage::set_text(const std::wstring& text)
{
    if (text == m_text)
        return false;
    m_text = text;
    measure();
    drop();
    return true;
}

bool TextImage::set_font(Vorn::Font* font)
{
    if (font == m_font)
        return false;
    m_font = font;
    measure();
    drop();
    return true;
}

void TextImage::set_color(const Vorn::Color& color)
{
    // Colour does not affect the size, so nothing is measured again.
    m_color = color;
    drop();
}

void TextImage::drop()
{
    m_image.reset();
}

void TextImage::measure()
{
    m_size = {0, 0};
    // Text 50 wide in a font 16 high measures (70, 16).
    if (m_font && !m_text.empty())
        m_size = {m_font->StringWidth(m_text) + 2 * kMargin, m_font->Height()};
}

Vorn::MemoryImage* TextImage::image()
{
    if (!m_font || m_text.empty())
        return nullptr;
    if (!m_image)
    {
        m_image = std::make_unique<Vorn::MemoryImage>();
        m_image->Create(m_size.width, m_size.height);
        Vorn::Graphics g(m_image.get());
        m_font->DrawString(g, kMargin, m_font->Ascent(), m_text, m_color,
                           Vorn::Rect(0, 0, m_size.width - 2 * kMargin, m_size.height));
    }
    // The image stays owned here and ends with the next drop.
    return m_image.get();
}

} // namespace vantr::lumora
