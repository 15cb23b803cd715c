#pragma once

#include "framework/app/widgets/WidgetAppHooks.h"
#include "framework/app/widgets/WidgetManager.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace stdwidgettest {

// A font of fixed 8-pixel glyphs (control characters and U+0001..U+001F have
// no width), ascent 8 and height 10, that draws every glyph as a filled box
// from the line's top to its baseline.
class CellFont : public Vorn::Font
{
public:
    static constexpr int kGlyphWidth = 8;

    CellFont()
    {
        mAscent = 8;
        mAscentPadding = 1;
        mHeight = 10;
        mLineSpacingOffset = 2;
    }

    int StringWidth(const std::wstring& text) override
    {
        int width = 0;
        for (wchar_t c : text)
            width += c < 32 ? 0 : kGlyphWidth;
        return width;
    }

    void DrawString(Vorn::Graphics& g, int x, int y, const std::wstring& text, const Vorn::Color& color,
                    const Vorn::Rect&) override
    {
        Vorn::Graphics boxes(g);
        boxes.SetColor(color);
        for (wchar_t c : text)
        {
            if (c < 32)
                continue;
            boxes.FillRect(x, y - mAscent, kGlyphWidth - 1, mAscent);
            x += kGlyphWidth;
        }
    }

    std::unique_ptr<Vorn::Font> Clone() const override { return std::make_unique<CellFont>(*this); }
};

// Records the cursor numbers the widgets ask for.
class CursorLog : public Vorn::WidgetAppHooks
{
public:
    std::vector<int> mCursors;

    void SelectCursor(int cursorNumber) override { mCursors.push_back(cursorNumber); }
    bool Is3DAccelerated() override { return false; }
    int Last() const { return mCursors.empty() ? -1 : mCursors.back(); }
};

// A 320 by 240 widget manager that paints into a memory image.
class Screen
{
public:
    CursorLog mApp;
    Vorn::WidgetManager mManager{&mApp};
    Vorn::MemoryImage mImage;

    Screen()
    {
        mManager.SetMouseRects(Vorn::IntRect(0, 0, 320, 240), Vorn::IntRect(0, 0, 320, 240));
        mImage.Create(320, 240);
        mManager.mImage = &mImage;
    }

    ~Screen() { mManager.RemoveAllChildren(); }

    void Click(int x, int y, int clickCode = 1)
    {
        mManager.HandleMouseMove(x, y);
        mManager.HandleMouseDown(x, y, clickCode);
        mManager.HandleMouseUp(x, y, clickCode);
    }

    void Steps(int count)
    {
        for (int i = 0; i < count; ++i)
            mManager.StepWidgets();
    }

    // Draws every dirty widget, then reads a pixel as 0xRRGGBB.
    uint32_t PixelAfterPaint(int x, int y)
    {
        mManager.PaintDirtyWidgets();
        return Pixel(x, y);
    }

    uint32_t Pixel(int x, int y) { return mImage.GetBits()[y * 320 + x] & 0xFFFFFF; }
};

} // namespace stdwidgettest
