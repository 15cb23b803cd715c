/*
 * Supplies what image kinds have in common: cel arithmetic, copying of layout and animation, and
 * default drawing operations. The defaults draw nothing, and FillPolygon3D answers false. DrawRect
 * and FillScanLines break their shape into calls of the virtual FillRect, so a derived class that
 * overrides only FillRect gets outlines and spans too.
 */
#include "framework/graphics/Image.h"

#include "framework/graphics/ImageAnimation.h"

namespace Vorn {

Image::Image() = default;

Image::Image(const Image& other)
    : mFilePath(other.mFilePath), mWidth(other.mWidth), mHeight(other.mHeight), mNumRows(other.mNumRows),
      mNumCols(other.mNumCols),
      mAnimation(other.mAnimation ? std::make_unique<ImageAnimation>(*other.mAnimation) : nullptr)
{
}

Image::~Image() = default;

Image& Image::EmptyImage()
{
    // Built on the first call and shared from then on, so a change made through the reference is
    // seen by later callers.
    static Image empty;
    return empty;
}

// A cel count of 0 comes only from a damaged resource; it gives empty cels
// instead of a division by zero.
int Image::GetCelWidth() const
{
    // Integer division drops the remainder: 100 pixels in 3 columns give cels 33 wide, and the
    // last pixel column belongs to no cel.
    return mNumCols != 0 ? mWidth / mNumCols : 0;
}

int Image::GetCelHeight() const
{
    return mNumRows != 0 ? mHeight / mNumRows : 0;
}

Rect Image::GetCelRect(int cel) const
{
    if (mNumCols == 0)
        return Rect();
    const int w = GetCelWidth();
    const int h = GetCelHeight();
    // With 4 columns of 20 by 10 cels, cel 6 lies in column 2 of row 1, giving (40, 10, 20, 10).
    // Numbers past the last cel are not rejected and give rectangles below the grid.
    return Rect(w * (cel % mNumCols), h * (cel / mNumCols), w, h);
}

Rect Image::GetCelRectAt(int column, int row) const
{
    const int w = GetCelWidth();
    const int h = GetCelHeight();
    return Rect(column * w, row * h, w, h);
}

void Image::CopyAttributes(const Image& other)
{
    // Size and path stay this image's own, so the cel size follows from them and the new counts.
    mNumRows = other.mNumRows;
    mNumCols = other.mNumCols;
    mAnimation = other.mAnimation ? std::make_unique<ImageAnimation>(*other.mAnimation) : nullptr;
}

bool Image::FillPolygon3D(const Point*, int, const Rect&, const Color&, int, int, int, int)
{
    return false;
}

void Image::FillRect(const Rect&, const Color&, int) {}

void Image::DrawRect(const Rect& rect, const Color& color, int mode)
{
    const int x = rect.mX, y = rect.mY, w = rect.mWidth, h = rect.mHeight;
    FillRect(Rect(x, y, w + 1, 1), color, mode);
    FillRect(Rect(x, y + h, w + 1, 1), color, mode);
    // The sides leave out the corner rows, so a blending fill touches no pixel twice: for height 3
    // they cover the 2 rows between top and bottom.
    FillRect(Rect(x, y + 1, 1, h - 1), color, mode);
    FillRect(Rect(x + w, y + 1, 1, h - 1), color, mode);
}

void Image::ClearRect(const Rect&) {}

void Image::DrawLine(double, double, double, double, const Color&, int) {}

void Image::DrawLineAA(double, double, double, double, const Color&, int) {}

void Image::FillScanLines(const ScanLine* spans, int count, const Color& color, int mode)
{
    for (int i = 0; i < count; ++i)
        FillRect(Rect(spans[i].mX, spans[i].mY, spans[i].mWidth, 1), color, mode);
}

void Image::FillScanLinesWithCoverage(const ScanLine*, int, const Color&, int, const unsigned char*, int, int,
                                      int, int)
{
}

void Image::Blt(Image&, int, int, const Rect&, const Color&, int) {}

void Image::BltF(Image&, float, float, const Rect&, const Rect&, const Color&, int) {}

void Image::BltRotated(Image&, float, float, const Rect&, const Rect&, const Color&, int, double, float, float)
{
}

void Image::StretchBlt(Image&, const Rect&, const Rect&, const Rect&, const Color&, int, bool) {}

void Image::BltMatrix(Image&, float, float, const Matrix3&, const Rect&, const Color&, int, const Rect&, bool) {}

void Image::BltTrianglesTex(Image&, const TexturedTriangle*, int, const Rect&, const Color&, int, float, float,
                            bool)
{
}

void Image::BltMirror(Image&, int, int, const Rect&, const Color&, int) {}

void Image::StretchBltMirror(Image&, const Rect&, const Rect&, const Rect&, const Color&, int, bool) {}

} // namespace Vorn
