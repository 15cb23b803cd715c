#pragma once

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"

#include <memory>
#include <string>
#include <vector>

namespace graphicstest {

// A font with fixed glyph widths (2 for 'i', 4 for anything else) that draws
// each glyph as a box from the line's top to its baseline, one pixel narrower
// than the glyph, and records every draw.
class BoxFont : public Vorn::Font
{
public:
    struct Draw
    {
        std::wstring text;
        int x;
        int y;
        int color; // packed
    };

    std::vector<Draw> mDraws;

    BoxFont()
    {
        mAscent = 6;
        mAscentPadding = 1;
        mHeight = 8;
        mLineSpacingOffset = 2;
    }

    int CharWidth(wchar_t c) override { return c == L'i' ? 2 : 4; }

    int StringWidth(const std::wstring& text) override
    {
        int width = 0;
        for (wchar_t c : text)
            width += CharWidth(c);
        return width;
    }

    void DrawString(Vorn::Graphics& g, int x, int y, const std::wstring& text, const Vorn::Color& color,
                    const Vorn::Rect&) override
    {
        if (text.empty())
            return;
        mDraws.push_back({text, x, y, color.ToInt()});
        Vorn::Graphics boxes(g);
        boxes.SetColor(color);
        for (wchar_t c : text)
        {
            boxes.FillRect(x, y - mAscent, CharWidth(c) - 1, mAscent);
            x += CharWidth(c);
        }
    }

    std::unique_ptr<Vorn::Font> Clone() const override { return std::make_unique<BoxFont>(*this); }
};

} // namespace graphicstest
