#pragma once

#include "framework/graphics/Color.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Rect.h"

#include <memory>
#include <string>
#include <vector>

namespace lumoratest {

// A font of plain numbers: every character 10 pixels wide ("W" 30), one
// kerning pair (a blank after "o" comes 1 pixel closer), height 12, ascent 9
// and 3 pixels between lines. It logs what it is asked to draw and fills the
// text's box in the colour, clipped by the context (like image fonts, it
// ignores its own clip rectangle).
class TestFont : public Vorn::Font
{
public:
    struct Draw
    {
        int x;
        int y;
        std::wstring text;
        int alpha;
        Vorn::Rect clip;
    };

    TestFont();

    int StringWidth(const std::wstring& text) override;
    int CharWidth(wchar_t c) override;
    int KernedCharWidth(wchar_t c, wchar_t previous) override;
    void DrawString(Vorn::Graphics& g, int x, int y, const std::wstring& text, const Vorn::Color& color,
                    const Vorn::Rect& clip) override;
    std::unique_ptr<Vorn::Font> Clone() const override;

    std::vector<Draw> draws;
};

} // namespace lumoratest
