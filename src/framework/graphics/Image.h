#pragma once

#include "framework/graphics/Color.h"
#include "framework/graphics/Point.h"
#include "framework/graphics/Rect.h"
#include "framework/graphics/ScanLine.h"
#include "framework/graphics/TexturedTriangle.h"

#include <memory>
#include <string>

namespace Vorn {

class ImageAnimation;
class Matrix3;

// The abstract drawable image: a size, a grid of cels and the drawing
// operations every image kind answers. The drawing context translates and
// clips each call before it reaches these operations. The base class draws
// nothing; it serves as the empty image a measuring context draws into.
class Image
{
public:
    bool mDrawn = false; // set whenever the image is the source of a draw
    std::string mFilePath;
    int mWidth = 0;
    int mHeight = 0;
    int mNumRows = 1; // cel rows
    int mNumCols = 1; // cel columns
    std::unique_ptr<ImageAnimation> mAnimation;

    Image();
    // Copies path, size, cel layout and a deep copy of the animation; the
    // copy starts as never drawn.
    Image(const Image& other);
    Image& operator=(const Image&) = delete;
    virtual ~Image();

    // The shared image of size 0 that a context without destination draws into.
    static Image& EmptyImage();

    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }
    int GetCelWidth() const;
    int GetCelHeight() const;
    // Cels are numbered row by row.
    Rect GetCelRect(int cel) const;
    Rect GetCelRectAt(int column, int row) const;
    // Takes the other image's cel layout and a copy of its animation.
    void CopyAttributes(const Image& other);

    // The drawing operations. A colour is a tint or fill colour, a mode a
    // DrawMode. The last integer of FillPolygon3D is passed through for
    // surface images only. The coverage map of FillScanLinesWithCoverage has
    // its pixel (x, y) at (y - mapY) * mapStride + (x - mapX) and mapHeight rows.
    virtual bool FillPolygon3D(const Point* vertices, int count, const Rect& clip, const Color& color,
                               int mode, int tx, int ty, int extra);
    virtual void FillRect(const Rect& rect, const Color& color, int mode);
    // An outline of width + 1 by height + 1 pixels made of four fills.
    virtual void DrawRect(const Rect& rect, const Color& color, int mode);
    virtual void ClearRect(const Rect& rect);
    virtual void DrawLine(double startX, double startY, double endX, double endY, const Color& color,
                          int mode);
    virtual void DrawLineAA(double startX, double startY, double endX, double endY, const Color& color,
                            int mode);
    // One FillRect per span, in array order.
    virtual void FillScanLines(const ScanLine* spans, int count, const Color& color, int mode);
    virtual void FillScanLinesWithCoverage(const ScanLine* spans, int count, const Color& color, int mode,
                                           const unsigned char* coverage, int mapX, int mapY,
                                           int mapStride, int mapHeight);
    virtual void Blt(Image& src, int x, int y, const Rect& srcRect, const Color& color, int mode);
    virtual void BltF(Image& src, float x, float y, const Rect& srcRect, const Rect& clip,
                      const Color& color, int mode);
    // Angle in radians; the centre is relative to the source rectangle.
    virtual void BltRotated(Image& src, float x, float y, const Rect& srcRect, const Rect& clip,
                            const Color& color, int mode, double angle, float centerX, float centerY);
    virtual void StretchBlt(Image& src, const Rect& destRect, const Rect& srcRect, const Rect& clip,
                            const Color& color, int mode, bool fastStretch);
    virtual void BltMatrix(Image& src, float x, float y, const Matrix3& matrix, const Rect& clip,
                           const Color& color, int mode, const Rect& srcRect, bool linearBlend);
    virtual void BltTrianglesTex(Image& src, const TexturedTriangle* triangles, int count, const Rect& clip,
                                 const Color& color, int mode, float tx, float ty, bool linearBlend);
    // Drawn mirrored left to right.
    virtual void BltMirror(Image& src, int x, int y, const Rect& srcRect, const Color& color, int mode);
    virtual void StretchBltMirror(Image& src, const Rect& destRect, const Rect& srcRect, const Rect& clip,
                                  const Color& color, int mode, bool fastStretch);
};

} // namespace Vorn
