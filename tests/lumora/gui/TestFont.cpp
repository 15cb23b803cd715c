/*
 * Adds up per-character widths to measure text and paints the same width as a solid box, so tests
 * can work out the result by hand. DrawString takes y as the baseline and puts the box's top 9
 * pixels above it.
 */
#include "TestFont.h"

#include "framework/graphics/Graphics.h"

namespace lumoratest {

TestFont::TestFont()
{
    mAscent = 9;
    mHeight = 12;
    mLineSpacingOffset = 3;
}

int TestFont::CharWidth(wchar_t c)
{
    return c == L'W' ? 30 : 10;
}

int TestFont::KernedCharWidth(wchar_t c, wchar_t previous)
{
    // Only the blank is narrowed: "o w" measures 10 + 9 + 10.
    return CharWidth(c) - (c == L' ' && previous == L'o' ? 1 : 0);
}

int TestFont::StringWidth(const std::wstring& text)
{
    int width = 0;
    wchar_t previous = 0;
    for (const wchar_t c : text)
    {
        width += KernedCharWidth(c, previous);
        previous = c;
    }
    return width;
}

void TestFont::DrawString(Vorn::Graphics& g, int x, int y, const std::wstring& text, const Vorn::Color& color,
                          const Vorn::Rect& clip)
{
    draws.push_back({x, y, text, color.mAlpha, clip});
    const Vorn::Color previous = g.GetColor();
    g.SetColor(color);
    g.FillRect(x, y - mAscent, StringWidth(text), mHeight);
    g.SetColor(previous);
}

std::unique_ptr<Vorn::Font> TestFont::Clone() const
{
    return std::make_unique<TestFont>(*this);
}

} // namespace lumoratest
