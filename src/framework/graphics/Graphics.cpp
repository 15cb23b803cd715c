/*
 * Turns drawing calls in local coordinates into operations on a destination image, adding the
 * context's translation, clip rectangle, colour and draw mode on the way. Plain unscaled draws are
 * clipped here, while stretched, rotated and float draws hand the clip rectangle to the image. The
 * simpler overloads funnel into the fuller ones, and transforms are reduced to the simplest draw
 * that fits. Text goes from line wrapping through colour-code parsing to the font, which draws
 * back through this context. All of this reads the GraphicsState base, which PushState, PopState
 * and copies of the context save and restore.
 */
#include "framework/graphics/Graphics.h"

#include "framework/graphics/DDImage.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Transform.h"
#include "framework/graphics/TruncToInt.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Vorn {

namespace {

// Sums of rectangle edges are formed in 64 bits and saturated, so that huge
// rectangles clip instead of overflowing.
int SaturatedSum(long long a, long long b)
{
    return static_cast<int>(std::clamp<long long>(a + b, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

// Reads six hexadecimal digits, most significant first; any other character
// counts as 0.
int ParseHexColor(const std::wstring& text, size_t from)
{
    // The caller must make sure that six characters follow `from`, as DrawColorCodedString does
    // with its 8-character test. "ff8000" gives 0xFF8000, and the result stays within 0..0xFFFFFF.
    int value = 0;
    for (size_t i = from; i < from + 6; ++i)
    {
        const wchar_t c = text[i];
        int digit = 0;
        if (c >= L'0' && c <= L'9')
            digit = c - L'0';
        else if (c >= L'A' && c <= L'F')
            digit = c - L'A' + 10;
        else if (c >= L'a' && c <= L'f')
            digit = c - L'a' + 10;
        value = value * 16 + digit;
    }
    return value;
}

} // namespace

Graphics::Graphics(Image* destImage)
{
    // The draws use mDestImage without a null test, so a missing destination is replaced by the
    // shared empty image. The clip rectangle starts as the whole destination.
    mDestImage = destImage != nullptr ? destImage : &Image::EmptyImage();
    mClipRect = Rect(0, 0, mDestImage->GetWidth(), mDestImage->GetHeight());
}

// Only the GraphicsState part is carried over, so states pushed on the other context cannot be
// popped from the copy.
Graphics::Graphics(const Graphics& other) : GraphicsState(other) {}

Graphics::~Graphics() = default;

std::unique_ptr<Graphics> Graphics::Create() const
{
    return std::make_unique<Graphics>(*this);
}

void Graphics::PushState()
{
    mStateStack.push_back(*this);
}

void Graphics::PopState()
{
    // A pop without a matching push leaves the current state as it is.
    if (mStateStack.empty())
        return;
    static_cast<GraphicsState&>(*this) = mStateStack.back();
    mStateStack.pop_back();
}

int Graphics::TranslatedX(int x) const
{
    // The sum is formed in float before the conversion, so a fraction held in mTransX still counts
    // towards the pixel chosen.
    return TruncToInt(static_cast<float>(x) + mTransX);
}

int Graphics::TranslatedY(int y) const
{
    return TruncToInt(static_cast<float>(y) + mTransY);
}

const Color& Graphics::Tint() const
{
    // Images take mColor only while mColorizeImages is set, and white otherwise. Fills, lines and
    // text use mColor directly and do not come through here.
    return mColorizeImages ? mColor : Color::White;
}

void Graphics::Translate(int dx, int dy)
{
    mTransX += static_cast<float>(dx);
    mTransY += static_cast<float>(dy);
}

void Graphics::IntersectClipRect(int x, int y, int width, int height)
{
    // Intersecting can only shrink the clip rectangle. To get the wider one back, bracket the call
    // with PushState and PopState or work on a copy, as DrawImageTiledBox does.
    mClipRect = mClipRect.Intersection(Rect(TranslatedX(x), TranslatedY(y), width, height));
}

void Graphics::IntersectClipRect(const Rect& rect)
{
    IntersectClipRect(rect.mX, rect.mY, rect.mWidth, rect.mHeight);
}

void Graphics::FillRect(int x, int y, int width, int height)
{
    if (mColor.mAlpha == 0)
        return;
    const Rect rect = Rect(TranslatedX(x), TranslatedY(y), width, height).Intersection(mClipRect);
    mDestImage->FillRect(rect, mColor, mDrawMode);
}

void Graphics::FillRect(const Rect& rect)
{
    FillRect(rect.mX, rect.mY, rect.mWidth, rect.mHeight);
}

void Graphics::DrawRect(int x, int y, int width, int height)
{
    if (mColor.mAlpha == 0)
        return;
    // The outline covers one pixel more than the given size in each direction: width 10 and height
    // 5 touch 11 by 6 pixels. The containment test needs this larger rectangle, while the image's
    // DrawRect is given the original width and height.
    const Rect outline(TranslatedX(x), TranslatedY(y), SaturatedSum(width, 1), SaturatedSum(height, 1));
    if (outline.Intersection(mClipRect) == outline)
    {
        mDestImage->DrawRect(Rect(outline.mX, outline.mY, width, height), mColor, mDrawMode);
        return;
    }
    // Partly outside: four edges, each clipped on its own.
    FillRect(x, y, SaturatedSum(width, 1), 1);
    // FillRect translates and clips by itself, so these calls pass untranslated coordinates. The
    // two side edges start one row below the top and have height - 1 rows, which leaves the
    // corners to the horizontal edges. With height 5 the sides cover rows 1 to 4, between the
    // edges at rows 0 and 5.
    FillRect(x, SaturatedSum(y, height), SaturatedSum(width, 1), 1);
    FillRect(x, SaturatedSum(y, 1), 1, SaturatedSum(height, -1));
    FillRect(SaturatedSum(x, width), SaturatedSum(y, 1), 1, SaturatedSum(height, -1));
}

void Graphics::DrawRect(const Rect& rect)
{
    DrawRect(rect.mX, rect.mY, rect.mWidth, rect.mHeight);
}

void Graphics::DrawLine(int startX, int startY, int endX, int endY)
{
    double x1 = startX + static_cast<double>(mTransX);
    double y1 = startY + static_cast<double>(mTransY);
    double x2 = endX + static_cast<double>(mTransX);
    double y2 = endY + static_cast<double>(mTransY);
    const double cx = mClipRect.mX;
    const double cy = mClipRect.mY;
    const double right = cx + mClipRect.mWidth;
    const double bottom = cy + mClipRect.mHeight;

    // Each slope is taken from the end points as moved so far. The left and
    // top edges are reached exactly, the right and bottom ends are moved onto
    // the last pixel inside; the divisors are never 0 where they are used.
    if (x2 < x1)
    {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    if (cx > x1)
    {
        if (cx > x2)
            return;
        // Here x1 < cx <= x2, so the divisor is positive. y1 has to be moved first, because the
        // formula still needs the old x1.
        y1 += (cx - x1) * (y2 - y1) / (x2 - x1);
        x1 = cx;
    }
    if (x2 >= right)
    {
        if (x1 >= right)
            return;
        // For a line from (0, 0) to (20, 10) and right = 10, y2 becomes 10 + (9 - 20) * 10 / 20 =
        // 4.5 and x2 becomes 9, which lies on the same line.
        y2 += (right - 1 - x2) * (y2 - y1) / (x2 - x1);
        x2 = right - 1;
    }
    // The ends were ordered by x for the first pass. Ordering them by y now lets the same pair of
    // tests handle the top and bottom edges.
    if (y2 < y1)
    {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    if (cy > y1)
    {
        if (cy > y2)
            return;
        x1 += (cy - y1) * (x2 - x1) / (y2 - y1);
        y1 = cy;
    }
    if (y2 >= bottom)
    {
        if (y1 >= bottom)
            return;
        x2 += (bottom - 1 - y2) * (x2 - x1) / (y2 - y1);
        y2 = bottom - 1;
    }
    mDestImage->DrawLine(x1, y1, x2, y2, mColor, mDrawMode);
}

void Graphics::DrawString(const std::wstring& text, int x, int y)
{
    // The position is passed on untranslated, together with this context. Without a font nothing
    // is drawn.
    if (mFont != nullptr)
        mFont->DrawString(*this, x, y, text, mColor, mClipRect);
}

void Graphics::DrawImage(Image& image, int x, int y)
{
    const Rect whole(0, 0, image.GetWidth(), image.GetHeight());
    if (mScaleX != 1 || mScaleY != 1)
    {
        DrawImage(image, x, y, whole);
        return;
    }
    const int destX = TranslatedX(x);
    const int destY = TranslatedY(y);
    const Rect dest = Rect(destX, destY, whole.mWidth, whole.mHeight).Intersection(mClipRect);
    if (dest.mWidth < 1 || dest.mHeight < 1)
        return;
    // What clipping cut from the left and top is skipped in the source as well. A 10-pixel-wide
    // image at destX -3 with the clip starting at 0 is drawn at 0 from source column 3, 7 columns
    // wide.
    mDestImage->Blt(image, dest.mX, dest.mY, Rect(dest.mX - destX, dest.mY - destY, dest.mWidth, dest.mHeight),
                    Tint(), mDrawMode);
}

void Graphics::DrawImage(Image& image, int x, int y, const Rect& srcRect)
{
    // A source rectangle that reaches past the right or bottom of the image draws nothing at all;
    // it is not trimmed. The sums are formed in 64 bits so that large values cannot wrap and pass
    // the test.
    if (static_cast<long long>(srcRect.mX) + srcRect.mWidth > image.GetWidth() ||
        static_cast<long long>(srcRect.mY) + srcRect.mHeight > image.GetHeight())
        return;
    const int destX = TranslatedX(x);
    const int destY = TranslatedY(y);
    if (mScaleX == 1 && mScaleY == 1)
    {
        const Rect dest = Rect(destX, destY, srcRect.mWidth, srcRect.mHeight).Intersection(mClipRect);
        if (dest.mWidth < 1 || dest.mHeight < 1)
            return;
        const Rect source(SaturatedSum(srcRect.mX, static_cast<long long>(dest.mX) - destX),
                          SaturatedSum(srcRect.mY, static_cast<long long>(dest.mY) - destY), dest.mWidth,
                          dest.mHeight);
        mDestImage->Blt(image, dest.mX, dest.mY, source, Tint(), mDrawMode);
        return;
    }
    // Scaled around the scale origin, in float; the image clips.
    const float height = std::ceil(mScaleY * static_cast<float>(srcRect.mHeight));
    const float width = std::ceil(mScaleX * static_cast<float>(srcRect.mWidth));
    // The distance to the scale origin is scaled, then the origin is added back, so a point on the
    // origin stays where it is. With scale 2, origin 10 and destX 30, the left edge is 2 * (30 -
    // 10) + 10 = 50. Sizes are rounded up, so 5 pixels at scale 1.5 take 8.
    const float top = std::floor(mScaleY * (static_cast<float>(destY) - mScaleOrigY));
    const float left = std::floor(mScaleX * (static_cast<float>(destX) - mScaleOrigX));
    const Rect dest(TruncToInt(left + mScaleOrigX), TruncToInt(top + mScaleOrigY), TruncToInt(width),
                    TruncToInt(height));
    mDestImage->StretchBlt(image, dest, srcRect, mClipRect, Tint(), mDrawMode, mFastStretch);
}

void Graphics::DrawImageMirror(Image& image, int x, int y, const Rect& srcRect, bool mirror)
{
    if (!mirror)
    {
        DrawImage(image, x, y, srcRect);
        return;
    }
    const int destX = TranslatedX(x);
    const int destY = TranslatedY(y);
    if (static_cast<long long>(srcRect.mX) + srcRect.mWidth > image.GetWidth() ||
        static_cast<long long>(srcRect.mY) + srcRect.mHeight > image.GetHeight())
        return;
    const Rect dest = Rect(destX, destY, srcRect.mWidth, srcRect.mHeight).Intersection(mClipRect);
    if (dest.mWidth < 1 || dest.mHeight < 1)
        return;
    // Columns cut on the left of the destination come off the source's right.
    const long long cutLeft = static_cast<long long>(dest.mX) - destX;
    // With 10 source columns from 0 and 3 cut on the left, 10 - 7 - 3 = 0 starts the source at
    // column 0, and its last 3 columns are dropped. With 4 cut on the right instead, 10 - 6 - 0 =
    // 4 drops the first 4 columns.
    const Rect source(SaturatedSum(srcRect.mX, static_cast<long long>(srcRect.mWidth) - dest.mWidth - cutLeft),
                      SaturatedSum(srcRect.mY, static_cast<long long>(dest.mY) - destY), dest.mWidth,
                      dest.mHeight);
    mDestImage->BltMirror(image, dest.mX, dest.mY, source, Tint(), mDrawMode);
}

void Graphics::DrawImageMirror(Image& image, const Rect& destRect, const Rect& srcRect, bool mirror)
{
    if (!mirror)
    {
        DrawImageStretched(image, destRect, srcRect);
        return;
    }
    const Rect dest(TranslatedX(destRect.mX), TranslatedY(destRect.mY), destRect.mWidth, destRect.mHeight);
    mDestImage->StretchBltMirror(image, dest, srcRect, mClipRect, Tint(), mDrawMode, mFastStretch);
}

void Graphics::DrawImageStretched(Image& image, int x, int y, int width, int height)
{
    DrawImageStretched(image, Rect(x, y, width, height), Rect(0, 0, image.GetWidth(), image.GetHeight()));
}

void Graphics::DrawImageStretched(Image& image, const Rect& destRect, const Rect& srcRect)
{
    const Rect dest(TranslatedX(destRect.mX), TranslatedY(destRect.mY), destRect.mWidth, destRect.mHeight);
    // The destination goes out whole, with the clip rectangle beside it, because trimming it here
    // without the source would change the stretch ratio.
    mDestImage->StretchBlt(image, dest, srcRect, mClipRect, Tint(), mDrawMode, mFastStretch);
}

void Graphics::DrawImageF(Image& image, float x, float y)
{
    DrawImageF(image, x, y, Rect(0, 0, image.GetWidth(), image.GetHeight()));
}

void Graphics::DrawImageF(Image& image, float x, float y, const Rect& srcRect)
{
    // The translation is added without truncation, so positions between pixels reach the image,
    // unlike in DrawImage.
    mDestImage->BltF(image, x + mTransX, y + mTransY, srcRect, mClipRect, Tint(), mDrawMode);
}

void Graphics::DrawImageRotated(Image& image, int x, int y, double angle)
{
    DrawImageRotated(image, x, y, angle, Rect(0, 0, image.GetWidth(), image.GetHeight()));
}

void Graphics::DrawImageRotated(Image& image, int x, int y, double angle, const Rect& srcRect)
{
    // The default centre is the middle of the source rectangle in whole pixels: a source 15 wide
    // turns around column 7.
    DrawImageRotated(image, x, y, angle, srcRect.mWidth / 2, srcRect.mHeight / 2, srcRect);
}

void Graphics::DrawImageRotated(Image& image, int x, int y, double angle, int centerX, int centerY)
{
    DrawImageRotated(image, x, y, angle, centerX, centerY, Rect(0, 0, image.GetWidth(), image.GetHeight()));
}

void Graphics::DrawImageRotated(Image& image, int x, int y, double angle, int centerX, int centerY,
                                const Rect& srcRect)
{
    // The integer forms end in the float draw, so a fraction in the translation is kept here,
    // whereas TranslatedX would convert the sum to an integer.
    DrawImageRotatedF(image, static_cast<float>(x), static_cast<float>(y), angle, static_cast<float>(centerX),
                      static_cast<float>(centerY), srcRect);
}

void Graphics::DrawImageRotatedF(Image& image, float x, float y, double angle, float centerX, float centerY)
{
    DrawImageRotatedF(image, x, y, angle, centerX, centerY, Rect(0, 0, image.GetWidth(), image.GetHeight()));
}

void Graphics::DrawImageRotatedF(Image& image, float x, float y, double angle, float centerX, float centerY,
                                 const Rect& srcRect)
{
    mDestImage->BltRotated(image, x + mTransX, y + mTransY, srcRect, mClipRect, Tint(), mDrawMode, angle, centerX,
                           centerY);
}

void Graphics::DrawImageMatrix(Image& image, const Matrix3& matrix, const Rect& srcRect, float x, float y)
{
    mDestImage->BltMatrix(image, x + mTransX, y + mTransY, matrix, mClipRect, Tint(), mDrawMode, srcRect,
                          mLinearBlend);
}

void Graphics::DrawImageTransform(Image& image, Transform& transform, const Rect& srcRect, float x, float y)
{
    DrawTransformed(image, transform, srcRect, x, y, false);
}

void Graphics::DrawImageTransformF(Image& image, Transform& transform, float x, float y)
{
    DrawTransformed(image, transform, Rect(0, 0, image.GetWidth(), image.GetHeight()), x, y, true);
}

void Graphics::DrawTransformed(Image& image, Transform& transform, const Rect& srcRect, float x, float y,
                               bool floatPositions)
{
    // The 3D device draws float positions exactly through the matrix path;
    // every other destination takes the cheaper draws of a simple transform.
    if (transform.mComplex || (floatPositions && DDImage::Check3D(*mDestImage)))
    {
        DrawImageMatrix(image, transform.GetMatrix(), srcRect, x, y);
        return;
    }
    const float halfWidth = static_cast<float>(srcRect.mWidth) / 2;
    const float halfHeight = static_cast<float>(srcRect.mHeight) / 2;
    if (transform.mHasRotation)
    {
        // The first translation shifts the pivot inside the image, and the second moves the drawn
        // position. For a source 20 wide with mTransX1 = 4, mTransX2 = 0 and x = 100, centerX is 6
        // and px is 94.5, so the pivot falls at x plus the half pixel. That half makes the integer
        // conversion round positive positions to the nearest pixel.
        const float centerX = halfWidth - transform.mTransX1;
        const float centerY = halfHeight - transform.mTransY1;
        const float px = x + transform.mTransX2 - centerX + 0.5f;
        const float py = y + transform.mTransY2 - centerY + 0.5f;
        if (floatPositions)
            DrawImageRotatedF(image, px, py, transform.mRotation, centerX, centerY, srcRect);
        else
            DrawImageRotated(image, TruncToInt(px), TruncToInt(py), transform.mRotation, TruncToInt(centerX),
                             TruncToInt(centerY), srcRect);
    }
    else if (transform.mHasScale)
    {
        // A pure left-right flip keeps the size, so it can use the unscaled mirror draw and needs
        // no stretching.
        if (transform.mScaleX == -1 && transform.mScaleY == 1)
        {
            DrawImageMirror(image, TruncToInt(x + transform.mTransX1 + transform.mTransX2 - halfWidth + 0.5f),
                            TruncToInt(y + transform.mTransY1 + transform.mTransY2 - halfHeight + 0.5f), srcRect,
                            true);
            return;
        }
        // The scaled halves are laid out on both sides of the position. A source 20 wide at scale
        // 1.5 and x = 100, without translation, gives scaledWidth 15 and a destination from 85, 30
        // pixels wide.
        const float scaledWidth = halfWidth * transform.mScaleX;
        const float scaledHeight = halfHeight * transform.mScaleY;
        const Rect dest(TruncToInt(x + transform.mTransX2 - scaledWidth), TruncToInt(y + transform.mTransY2 - scaledHeight),
                        TruncToInt(2 * scaledWidth), TruncToInt(2 * scaledHeight));
        DrawImageMirror(image, dest, srcRect, transform.mScaleX == -1);
    }
    else
    {
        // With neither rotation nor scale the two translations simply add up, and the source
        // rectangle is centred on the result.
        const float px = x + transform.mTransX1 + transform.mTransX2 - halfWidth + 0.5f;
        const float py = y + transform.mTransY1 + transform.mTransY2 - halfHeight + 0.5f;
        if (floatPositions)
            DrawImageF(image, px, py, srcRect);
        else
            DrawImage(image, TruncToInt(px), TruncToInt(py), srcRect);
    }
}

void Graphics::DrawTrianglesTex(Image& image, const TexturedTriangle* triangles, int count)
{
    mDestImage->BltTrianglesTex(image, triangles, count, mClipRect, Tint(), mDrawMode, mTransX, mTransY,
                                mLinearBlend);
}

void Graphics::DrawImageTiledBox(const Rect& destRect, Image& image)
{
    DrawImageTiledBox(Rect(0, 0, image.GetWidth(), image.GetHeight()), destRect, image);
}

void Graphics::DrawImageTiledBox(const Rect& s, const Rect& d, Image& image)
{
    if (s.mWidth <= 0 || s.mHeight <= 0)
        return;
    // The corners take a third each, rounded down, and the middle takes the rest: 11 columns split
    // into 3, 5 and 3. A source of at least one pixel therefore has mw and mh of at least 1, which
    // the divisions below rely on.
    const int cw = s.mWidth / 3;
    const int ch = s.mHeight / 3;
    const int mw = s.mWidth - 2 * cw;
    const int mh = s.mHeight - 2 * ch;
    const int right = d.mX + d.mWidth - cw;
    const int bottom = d.mY + d.mHeight - ch;
    const Rect topMiddle(s.mX + cw, s.mY, mw, ch);
    const Rect bottomMiddle(s.mX + cw, s.mY + ch + mh, mw, ch);
    const Rect leftMiddle(s.mX, s.mY + ch, cw, mh);
    const Rect rightMiddle(s.mX + cw + mw, s.mY + ch, cw, mh);
    const Rect centre(s.mX + cw, s.mY + ch, mw, mh);
    // Tile counts are rounded up: a box 50 wide with cw = 3 and mw = 5 has 44 columns to fill and
    // gets 9 tiles. A box no wider than its two corners gets no middle columns.
    const int columns = (d.mWidth - 2 * cw + mw - 1) / mw;
    const int rows = (d.mHeight - 2 * ch + mh - 1) / mh;

    DrawImage(image, d.mX, d.mY, Rect(s.mX, s.mY, cw, ch));
    DrawImage(image, right, d.mY, Rect(s.mX + cw + mw, s.mY, cw, ch));
    DrawImage(image, d.mX, bottom, Rect(s.mX, s.mY + ch + mh, cw, ch));
    DrawImage(image, right, bottom, Rect(s.mX + cw + mw, s.mY + ch + mh, cw, ch));

    // Each strip is drawn through a copy with a narrower clip rectangle, which trims the surplus
    // of the last tile and leaves this context's own clip unchanged.
    Graphics edges(*this);
    edges.IntersectClipRect(d.mX + cw, d.mY, d.mWidth - 2 * cw, d.mHeight);
    for (int i = 0; i < columns; ++i)
    {
        edges.DrawImage(image, d.mX + cw + i * mw, d.mY, topMiddle);
        edges.DrawImage(image, d.mX + cw + i * mw, bottom, bottomMiddle);
    }

    Graphics sides(*this);
    sides.IntersectClipRect(d.mX, d.mY + ch, d.mWidth, d.mHeight - 2 * ch);
    for (int j = 0; j < rows; ++j)
    {
        sides.DrawImage(image, d.mX, d.mY + ch + j * mh, leftMiddle);
        sides.DrawImage(image, right, d.mY + ch + j * mh, rightMiddle);
    }

    Graphics middle(*this);
    middle.IntersectClipRect(d.mX + cw, d.mY + ch, d.mWidth - 2 * cw, d.mHeight - 2 * ch);
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i)
            middle.DrawImage(image, d.mX + cw + i * mw, d.mY + ch + j * mh, centre);
}

// Returns the width of the chosen range, which it also draws when `draw` is set. Justification 0
// centres within `width`, 1 aligns right, and other values start at x. When drawing, colour codes
// change mColor and the last one stays in force afterwards, so a caller that needs its own colour
// back must restore it.
int Graphics::DrawColorCodedString(const std::wstring& text, int x, int y, int width, int justification,
                                   bool draw, int start, int length, int previousColor)
{
    if (mFont == nullptr)
        return 0;
    if (previousColor == -1)
        previousColor = mColor.ToInt();
    if (draw && (justification == 0 || justification == 1))
    {
        // The measuring call passes justification -1 and draw = false, so it neither recurses
        // again nor changes the colour. With width 200 and a measured 80, x moves by 60 when
        // centred and by 120 when right-aligned.
        const int measured = DrawColorCodedString(text, x, y, width, -1, false, start, length, previousColor);
        x += justification == 0 ? (width - measured) / 2 : width - measured;
    }

    const long long textLength = static_cast<long long>(text.size());
    const size_t begin = static_cast<size_t>(std::clamp<long long>(start, 0, textLength));
    size_t end = text.size();
    // A negative length, or one that reaches past the end of the text, means everything from
    // `begin` on.
    if (length >= 0 && static_cast<long long>(begin) + length <= textLength)
        end = begin + static_cast<size_t>(length);

    int offset = 0;
    std::wstring run;
    for (size_t p = begin; p < end;)
    {
        const wchar_t c = text[p];
        if (c != L'^' || !mColorCodes)
        {
            run += c;
            ++p;
            continue;
        }
        if (p + 1 < end && text[p + 1] == L'^')
        {
            run += L'^';
            p += 2;
            continue;
        }
        if (p + 8 > end)
            break; // a code needs 8 characters: the text ends here
        // A code is a caret, six characters and one closing character that is skipped unread.
        // "oldclr" brings back previousColor, other codes starting with "o" give 0, and the rest
        // is read as hexadecimal: "^ff8000^" sets red 255, green 128 and blue 0.
        int value;
        if (text[p + 1] == L'o')
            value = text.compare(p + 1, 6, L"oldclr") == 0 ? previousColor : 0;
        else
            value = ParseHexColor(text, p + 1);
        if (draw)
        {
            // The run gathered so far belongs to the old colour, so it has to be drawn before
            // SetColor. Alpha is taken from the current colour, as codes carry none.
            DrawString(run, x + offset, y);
            SetColor(Color((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF, mColor.mAlpha));
        }
        p += 8;
        offset += mFont->StringWidth(run);
        run.clear();
    }
    if (draw)
        DrawString(run, x + offset, y);
    return offset + mFont->StringWidth(run);
}

int Graphics::DrawWrappedLine(const Rect& rect, const std::wstring& text, int justification, int x, int y,
                              int start, int length, int maxChars, int previousColor)
{
    // maxChars counts from the beginning of the whole text, colour codes included. With maxChars
    // 10, a line starting at 8 shows at most 2 characters; from 10 on the result is -1, which
    // cannot be mistaken for an empty line's width of 0.
    const int allowed = maxChars - start;
    if (allowed <= 0)
        return -1;
    return DrawColorCodedString(text, x, y, rect.mWidth, justification, true, start, std::min(length, allowed),
                                previousColor);
}

// Breaks the text into lines no wider than `rect` where possible, draws them and returns the total
// height. `lastWidth` works both ways: on entry it indents the first line, and on return it holds
// the width of the last, so a further text can continue on that line. `maxWidth` receives the
// widest line.
int Graphics::DrawWrappedText(const Rect& rect, const std::wstring& text, int lineSpacing, int justification,
                              int* maxWidth, int maxChars, int* lastWidth)
{
    if (mFont == nullptr)
        return 0;
    const Color savedColor = mColor;
    // An opaque colour passes without its alpha byte, so that it is never -1.
    int previousColor = mColor.ToInt();
    // DrawColorCodedString takes -1 to mean the current colour, which by a later line may already
    // be one set by a code. The colour passed must stay the one in force on entry.
    if (mColor.mAlpha == 255)
        previousColor &= 0x00FFFFFF;

    // Staying 8 below the integer limit keeps the `p += 8` step for colour codes from overflowing.
    const int textLength = static_cast<int>(std::min<size_t>(text.size(), std::numeric_limits<int>::max() - 8));
    if (maxChars < 0)
        maxChars = textLength;
    if (lineSpacing == -1)
        lineSpacing = mFont->LineSpacing();
    int baseline = mFont->Ascent() - mFont->AscentPadding();

    int lineStart = 0;
    int indent = lastWidth != nullptr ? *lastWidth : 0;
    int runWidth = indent;
    int lastSpace = -1;
    wchar_t previousChar = 0;
    int largest = 0;
    int p = 0;
    while (p < textLength)
    {
        const wchar_t c = text[p];
        if (c == L'^' && mColorCodes && p + 1 < textLength)
        {
            if (text[p + 1] != L'^')
            {
                p += 8; // a colour code takes no room
                continue;
            }
            ++p; // "^^" is measured as one caret
        }
        bool newline = false;
        if (c == L' ')
            lastSpace = p;
        else if (c == L'\n')
        {
            // A newline pushes the running width past the limit and marks itself as the break
            // position, so it goes through the same code as an overfull line.
            runWidth = SaturatedSum(rect.mWidth, 1);
            lastSpace = p;
            ++p;
            newline = true;
        }
        runWidth = SaturatedSum(runWidth, mFont->KernedCharWidth(c, previousChar));
        previousChar = c;
        if (runWidth <= rect.mWidth)
        {
            ++p;
            continue;
        }

        int lineWidth = runWidth;
        if (lastSpace != -1)
        {
            // Lines outside the clip rectangle are not drawn; they count
            // their running width.
            const int lineY = TruncToInt(static_cast<float>(rect.mY + baseline) + mTransY);
            // lineY is a baseline and glyphs rise above it, so lines up to one line spacing below
            // the clip rectangle are still drawn.
            if (lineY >= mClipRect.mY &&
                lineY < static_cast<long long>(mClipRect.mY) + mClipRect.mHeight + lineSpacing)
            {
                lineWidth = DrawWrappedLine(rect, text, justification, rect.mX + indent, rect.mY + baseline,
                                            lineStart, lastSpace - lineStart, maxChars, previousColor);
                if (lineWidth < 0)
                    break;
            }
            lineWidth = SaturatedSum(lineWidth, indent);
            p = lastSpace + 1;
            // After a wrap the remaining spaces are dropped, so the next line starts with a word.
            // After a newline they are kept as indentation.
            if (!newline)
                while (p < textLength && text[p] == L' ')
                    ++p;
        }
        else
        {
            // Without a space the line breaks before the character that did not fit. At least one
            // character is taken even if it is wider than the rectangle, otherwise the loop would
            // never advance.
            if (p <= lineStart)
                p = lineStart + 1;
            lineWidth = DrawWrappedLine(rect, text, justification, rect.mX + indent, rect.mY + baseline, lineStart,
                                        p - lineStart, maxChars, previousColor);
            if (lineWidth < 0)
                break;
            if (maxWidth != nullptr)
                *maxWidth = lineWidth;
            if (lastWidth != nullptr)
                *lastWidth = lineWidth;
        }
        // The indent applies to the first line only, and clearing previousChar prevents kerning
        // across the break.
        largest = std::max(largest, lineWidth);
        lineStart = p;
        runWidth = 0;
        indent = 0;
        previousChar = 0;
        lastSpace = -1;
        baseline += lineSpacing;
    }

    if (lineStart < textLength)
    {
        // Draws what follows the last break. If maxChars is already used up this returns -1 and
        // the widths stay untouched, but the line still counts towards the height.
        const int lineWidth = DrawWrappedLine(rect, text, justification, rect.mX + indent, rect.mY + baseline,
                                              lineStart, textLength - lineStart, maxChars, previousColor);
        if (lineWidth >= 0)
        {
            largest = std::max(largest, lineWidth);
            if (maxWidth != nullptr)
                *maxWidth = lineWidth;
            if (lastWidth != nullptr)
                *lastWidth = lineWidth;
        }
        baseline += lineSpacing;
    }
    else if (textLength > 0 && text[textLength - 1] == L'\n')
    {
        // A final newline opens an empty line, which adds to the height and lets a following text
        // start without indent.
        baseline += lineSpacing;
        if (lastWidth != nullptr)
            *lastWidth = 0;
    }

    mColor = savedColor;
    if (maxWidth != nullptr)
        *maxWidth = largest;
    // baseline is already one line too far, so one spacing comes off and the descent goes on. With
    // a first baseline of 10, spacing 18 and descent 4, two lines give 4 + 46 - 18 = 32.
    return mFont->Descent() + baseline - lineSpacing;
}

int Graphics::WrappedTextHeight(int width, const std::wstring& text, int lineSpacing, int* maxWidth)
{
    // Runs the real layout on a separate context, so the height follows the same line breaking as
    // drawing. Only the font is taken over; this context's colour, clip and translation play no
    // part and remain unchanged.
    Graphics measure;
    measure.SetFont(mFont);
    return measure.DrawWrappedText(Rect(0, 0, width, 0), text, lineSpacing, -1, maxWidth, -1, nullptr);
}

} // namespace Vorn
