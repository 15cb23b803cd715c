/*
 * Renders a line of text into a coverage bitmap in two passes: the first moves a pen along the
 * characters to measure the box, the second repeats the walk and copies the glyphs in. Both must
 * advance the pen alike for the letters to fit the box.
 */
#include "TextCoverage.h"

#include "platform/display/FontFace.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

TextCoverage::TextCoverage(const std::string& family, int pixelSize, bool bold, const std::wstring& text)
{
    const std::unique_ptr<platform::FontFace> font = platform::FontFace::open(family, pixelSize, bold, false);
    if (!font)
        throw std::runtime_error("cannot open the font " + family + " at " + std::to_string(pixelSize) + " pixels");
    if (font->family() != family)
        throw std::runtime_error("the font " + family + " is not installed (the machine offers " + font->family() +
                                 ")");
    m_height = font->ascent() + font->descent();
    int pen = 0;
    for (wchar_t c : text) {
        const platform::GlyphImage& glyph = font->glyph(static_cast<char32_t>(c));
        // A glyph may reach past its advance: pen 10, advance 8, left 1 and width 9 need 20
        // pixels, not 18.
        m_width = std::max({m_width, pen + glyph.advance, pen + glyph.left + glyph.width});
        pen += glyph.advance;
    }
    m_coverage.assign(static_cast<size_t>(m_width) * static_cast<size_t>(m_height), 0);
    pen = 0;
    for (wchar_t c : text) {
        const platform::GlyphImage& glyph = font->glyph(static_cast<char32_t>(c));
        for (int row = 0; row < glyph.height; ++row) {
            const int y = font->ascent() - glyph.top + row;
            for (int column = 0; column < glyph.width; ++column) {
                const int x = pen + glyph.left + column;
                // A glyph with a negative left at the start of the line would begin outside the
                // box.
                if (x < 0 || y < 0 || x >= m_width || y >= m_height)
                    continue;
                uint8_t& here = m_coverage[static_cast<size_t>(y * m_width + x)];
                // Where glyph boxes overlap the stronger coverage stays, so an empty corner does
                // not erase a neighbour.
                here = std::max(here, glyph.coverage[static_cast<size_t>(row * glyph.width + column)]);
            }
        }
        pen += glyph.advance;
    }
}

double TextCoverage::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0.0;
    return m_coverage[static_cast<size_t>(y * m_width + x)] / 255.0;
}
