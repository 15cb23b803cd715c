/*
 * Measures and draws single lines of text with an opened platform face. Both DrawString forms turn
 * their position into a left edge and a baseline in image pixels and hand over to DrawGlyphs. That
 * lays out the line, clips it, gathers glyphs and underline in one coverage map and fills the
 * result in a single call. The face is opened during construction and may be null, which the
 * measuring and drawing code checks.
 */
#include "framework/resources/SysFont.h"

#include "framework/graphics/DDImage.h"
#include "framework/graphics/DrawMode.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ScanLine.h"
#include "framework/graphics/TruncToInt.h"

#include "platform/system/CodePage.h"
#include "platform/display/FontFace.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace Vorn {

namespace {

// points x dots per inch / 72, rounded half away from zero; 0 for sizes
// that make no font.
int PixelSize(int pointSize, int dotsPerInch)
{
    if (pointSize < 1 || dotsPerInch < 1)
        return 0;
    // Adding 36, half of 72, before the division rounds to the nearest pixel: 8 points at 96 dots
    // per inch give (768 + 36) / 72 = 11. The product is formed in 64 bits, so two large ints
    // cannot overflow it.
    const long long scaled = (static_cast<long long>(pointSize) * dotsPerInch + 36) / 72;
    return static_cast<int>(std::min<long long>(scaled, INT_MAX));
}

// A box in image pixels; 64-bit so that positions far off the image cannot
// overflow while the line is laid out.
struct Box
{
    // The edges start inverted, so the first box added sets all four, and a Box that received
    // nothing comes out of Within as empty.
    long long left = LLONG_MAX;
    long long top = LLONG_MAX;
    long long right = LLONG_MIN; // exclusive
    long long bottom = LLONG_MIN;

    void Add(long long x, long long y, long long width, long long height)
    {
        // Glyphs without pixels must not stretch the reach to their position.
        if (width <= 0 || height <= 0)
            return;
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x + width);
        bottom = std::max(bottom, y + height);
    }

    // The part inside `rect`; empty (width or height <= 0) when none.
    Rect Within(const Rect& rect) const
    {
        const long long x0 = std::max<long long>(left, rect.mX);
        const long long y0 = std::max<long long>(top, rect.mY);
        const long long x1 = std::min<long long>(right, static_cast<long long>(rect.mX) + rect.mWidth);
        const long long y1 = std::min<long long>(bottom, static_cast<long long>(rect.mY) + rect.mHeight);
        if (x1 <= x0 || y1 <= y0)
            return Rect();
        return Rect(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0));
    }
};

// Adds a coverage map placed at (x, y) into the line's map, saturating.
void AddCoverage(std::vector<uint8_t>& line, const Rect& box, long long x, long long y, int width, int height,
                 const uint8_t* coverage)
{
    const long long x0 = std::max<long long>(x, box.mX);
    const long long x1 = std::min<long long>(x + width, static_cast<long long>(box.mX) + box.mWidth);
    const long long y0 = std::max<long long>(y, box.mY);
    const long long y1 = std::min<long long>(y + height, static_cast<long long>(box.mY) + box.mHeight);
    for (long long row = y0; row < y1; ++row)
    {
        uint8_t* out = line.data() + (row - box.mY) * box.mWidth;
        for (long long col = x0; col < x1; ++col)
        {
            const int value = coverage == nullptr ? 255 : coverage[(row - y) * width + (col - x)];
            uint8_t& cell = out[col - box.mX];
            // Overlapping shapes add up to at most full coverage: 200 + 100 is stored as 255 and
            // does not wrap to 44.
            cell = static_cast<uint8_t>(std::min(255, cell + value));
        }
    }
}

} // namespace

SysFont::SysFont(const std::string& face, int pointSize, bool bold, bool italic, bool underline)
    : SysFont(kDefaultDotsPerInch, face, pointSize, ANSI_CHARSET, bold, italic, underline)
{
}

// The unnamed parameter is the character set, which has no effect.
SysFont::SysFont(int screenDotsPerInch, const std::string& face, int pointSize, int, bool bold, bool italic,
                 bool underline)
    : mFaceName(face), mPixelSize(PixelSize(pointSize, screenDotsPerInch)), mBold(bold), mItalic(italic),
      mUnderline(underline)
{
    OpenFace();
    if (mFace != nullptr)
    {
        mAscent = mFace->ascent();
        mHeight = mFace->ascent() + mFace->descent();
    }
}

SysFont::SysFont(const SysFont& other)
    : Font(), mFaceName(other.mFaceName), mPixelSize(other.mPixelSize), mBold(other.mBold), mItalic(other.mItalic),
      mUnderline(other.mUnderline)
{
    // The face is held by a unique pointer and cannot be shared, so the copy opens another. Ascent
    // and height come from the source font, even if this opening yields no face.
    OpenFace();
    mAscent = other.mAscent;
    mHeight = other.mHeight;
}

// Defined here because the header only declares FontFace, and deleting it through the unique
// pointer needs the complete type.
SysFont::~SysFont() = default;

// A pixel size of 0 leaves the face null, which makes widths 0 and drawing a no-op.
void SysFont::OpenFace()
{
    if (mPixelSize > 0)
        mFace = platform::FontFace::open(mFaceName, mPixelSize, mBold, mItalic);
}

std::unique_ptr<Font> SysFont::Clone() const
{
    return std::make_unique<SysFont>(*this);
}

int SysFont::StringWidth(const std::wstring& text)
{
    if (mFace == nullptr)
        return 0;
    // The sum is kept in 64 bits and clamped at the end, so a very long text gives the largest int
    // instead of a wrapped width.
    long long width = 0;
    for (wchar_t c : text)
        width += mFace->advance(static_cast<char32_t>(c));
    return static_cast<int>(std::clamp<long long>(width, INT_MIN, INT_MAX));
}

int SysFont::StringWidth(const std::string& text)
{
    return StringWidth(platform::ansi_to_wide(text));
}

void SysFont::DrawString(Graphics& g, int x, int y, const std::wstring& text, const Color& color, const Rect& clip)
{
    // The translation is added in double before the position is cut to whole pixels. Colour alpha
    // and the draw mode of the graphics both apply here, unlike in the narrow form.
    DrawGlyphs(g, TruncToInt(x + static_cast<double>(g.mTransX)), TruncToInt(y + static_cast<double>(g.mTransY)),
               text, color, clip, g.GetDrawMode());
}

void SysFont::DrawString(Graphics& g, int x, int y, const std::string& text, const Color& color, const Rect& clip)
{
    auto* image = dynamic_cast<DDImage*>(g.mDestImage);
    if (image == nullptr || image->GetSurface() == nullptr)
        return;
    const int left = TruncToInt(x + static_cast<double>(g.mTransX));
    // The top of the cell, not the baseline, is cut to a whole pixel; the ascent is added back
    // below. With y = 20, ascent 12 and no translation the top is 9 and the baseline 21, one pixel
    // lower than wide text at the same y.
    const int top = TruncToInt(static_cast<double>(y) + 1 - mAscent + g.mTransY);
    const Color opaque(color.mRed & 0xFF, color.mGreen & 0xFF, color.mBlue & 0xFF, 255);
    DrawGlyphs(g, left, top + mAscent, platform::ansi_to_wide(text), opaque, clip, DRAWMODE_NORMAL);
}

// Collects the whole line before filling, so a translucent colour is applied once where
// neighbouring glyphs or the underline overlap.
void SysFont::DrawGlyphs(Graphics& g, int left, int baseline, const std::wstring& text, const Color& color,
                         const Rect& clip, int mode)
{
    Image* image = g.mDestImage;
    if (mFace == nullptr || image == nullptr || text.empty())
        return;
    const Rect visible = clip.Intersection(Rect(0, 0, image->mWidth, image->mHeight));
    if (visible.mWidth <= 0 || visible.mHeight <= 0)
        return;

    // Lay the line out first, so that the coverage map covers only the
    // visible part of what the glyphs and the underline reach.
    struct Placed
    {
        const platform::GlyphImage* glyph;
        long long x;
        long long y;
    };
    std::vector<Placed> placed;
    Box reach;
    long long pen = left;
    for (wchar_t c : text)
    {
        // The address is kept until the coverage pass below, so the glyph must stay in place while
        // later characters are fetched.
        const platform::GlyphImage& glyph = mFace->glyph(static_cast<char32_t>(c));
        // The glyph's top counts upwards from the baseline, hence the subtraction: baseline 21 and
        // top 9 put its first row at 12.
        const Placed at{&glyph, pen + glyph.left, static_cast<long long>(baseline) - glyph.top};
        reach.Add(at.x, at.y, glyph.width, glyph.height);
        placed.push_back(at);
        pen += glyph.advance;
    }
    const long long underlineTop = static_cast<long long>(baseline) + mFace->underline_offset();
    if (mUnderline)
        reach.Add(left, underlineTop, pen - left, mFace->underline_thickness());
    const Rect box = reach.Within(visible);
    if (box.mWidth <= 0 || box.mHeight <= 0)
        return;

    // One byte per pixel of the visible box, row by row, starting at no coverage.
    std::vector<uint8_t> coverage(static_cast<size_t>(box.mWidth) * static_cast<size_t>(box.mHeight), 0);
    for (const Placed& at : placed)
        AddCoverage(coverage, box, at.x, at.y, at.glyph->width, at.glyph->height, at.glyph->coverage.data());
    if (mUnderline)
        AddCoverage(coverage, box, left, underlineTop, static_cast<int>(std::min<long long>(pen - left, INT_MAX)),
                    mFace->underline_thickness(), nullptr);

    // Each row gets one span over the full box width; the shape of the text comes from the
    // coverage map alone.
    std::vector<ScanLine> spans(static_cast<size_t>(box.mHeight));
    for (int row = 0; row < box.mHeight; ++row)
        spans[static_cast<size_t>(row)] = ScanLine{box.mY + row, box.mX, box.mWidth};
    image->FillScanLinesWithCoverage(spans.data(), box.mHeight, color, mode, coverage.data(), box.mX, box.mY,
                                     box.mWidth, box.mHeight);
}

} // namespace Vorn
