#pragma once

#include <memory>
#include <string>

namespace Vorn {

class Color;
class Graphics;
class Rect;

// The abstract font all framework text goes through: integer metrics in
// pixels, string and character widths, and drawing into a context. A derived
// font sets the four metric fields; the metric operations only read them.
class Font
{
public:
    int mAscent = 0;            // top of a line to the baseline
    int mAscentPadding = 0;     // empty space above the tallest glyphs
    int mHeight = 0;            // height of a line of glyphs
    int mLineSpacingOffset = 0; // added to the height between two baselines

    Font() = default;
    Font(const Font&) = default;
    Font& operator=(const Font&) = default;
    virtual ~Font();

    virtual int Ascent();
    virtual int AscentPadding();
    // Height minus ascent.
    virtual int Descent();
    virtual int Height();
    virtual int LineSpacingOffset();
    // Height plus the line-spacing offset.
    virtual int LineSpacing();
    virtual int StringWidth(const std::wstring& text);
    // The width of the one-character string.
    virtual int CharWidth(wchar_t c);
    // The advance of `c` after `previous` (0 for none); the base font ignores
    // the previous character.
    virtual int KernedCharWidth(wchar_t c, wchar_t previous);
    // Draws the text with its baseline at y through the context; the base
    // font draws nothing.
    virtual void DrawString(Graphics& g, int x, int y, const std::wstring& text, const Color& color,
                            const Rect& clip);
    // A copy of the concrete font, owned by the caller.
    virtual std::unique_ptr<Font> Clone() const = 0;
};

} // namespace Vorn
