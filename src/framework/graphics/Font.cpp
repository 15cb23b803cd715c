/*
 * Supplies the default font behaviour: metrics come straight from the four fields, and the
 * character widths funnel into StringWidth. A font overriding StringWidth alone thus gets matching
 * character widths; here they are all 0.
 */
#include "framework/graphics/Font.h"

namespace Vorn {

Font::~Font() = default;

int Font::Ascent()
{
    return mAscent;
}

int Font::AscentPadding()
{
    return mAscentPadding;
}

int Font::Descent()
{
    return mHeight - mAscent;
}

int Font::Height()
{
    return mHeight;
}

int Font::LineSpacingOffset()
{
    return mLineSpacingOffset;
}

int Font::LineSpacing()
{
    return mHeight + mLineSpacingOffset;
}

int Font::StringWidth(const std::wstring&)
{
    return 0;
}

int Font::CharWidth(wchar_t c)
{
    return StringWidth(std::wstring(1, c));
}

int Font::KernedCharWidth(wchar_t c, wchar_t)
{
    return CharWidth(c);
}

void Font::DrawString(Graphics&, int, int, const std::wstring&, const Color&, const Rect&) {}

} // namespace Vorn
