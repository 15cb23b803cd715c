#pragma once

#include "framework/graphics/GraphicsState.h"
#include "framework/graphics/TexturedTriangle.h"

#include <memory>
#include <string>
#include <vector>

namespace Vorn {

class Matrix3;
class Transform;

// The drawing context every drawing call goes through. Each operation applies
// the state (translation, clip, scale, tint) to its arguments and calls one
// operation of the destination image; the context never touches pixels
// itself. Integer positions are translated by adding the float translation
// and truncating toward zero.
class Graphics : public GraphicsState
{
public:
    // A null destination draws into the shared empty image. The clip
    // rectangle is the whole destination.
    explicit Graphics(Image* destImage = nullptr);
    // Copies the state; the copy starts with no saved states.
    Graphics(const Graphics& other);
    Graphics& operator=(const Graphics&) = delete;
    virtual ~Graphics();

    // A copy on the heap, as by the copy constructor.
    std::unique_ptr<Graphics> Create() const;

    void PushState();
    // Restores the last pushed state; nothing when none is saved.
    void PopState();

    void SetColor(const Color& color) { mColor = color; }
    const Color& GetColor() const { return mColor; }
    void SetFont(Font* font) { mFont = font; }
    Font* GetFont() const { return mFont; }
    void SetDrawMode(int mode) { mDrawMode = mode; }
    int GetDrawMode() const { return mDrawMode; }
    void SetColorizeImages(bool on) { mColorizeImages = on; }
    bool GetColorizeImages() const { return mColorizeImages; }
    void SetFastStretch(bool on) { mFastStretch = on; }
    bool GetFastStretch() const { return mFastStretch; }
    void SetLinearBlend(bool on) { mLinearBlend = on; }

    void Translate(int dx, int dy);
    // The clip rectangle becomes its overlap with the translated rectangle.
    void IntersectClipRect(int x, int y, int width, int height);
    void IntersectClipRect(const Rect& rect);

    // Nothing when the colour is fully transparent.
    void FillRect(int x, int y, int width, int height);
    void FillRect(const Rect& rect);
    // An outline covering width + 1 by height + 1 pixels.
    void DrawRect(int x, int y, int width, int height);
    void DrawRect(const Rect& rect);
    // Clipped to the clip rectangle; drawn whatever the colour's alpha.
    void DrawLine(int x1, int y1, int x2, int y2);
    // Hands the text to the font with the baseline at y; not translated here.
    void DrawString(const std::wstring& text, int x, int y);

    // Scaled by the state's scale around its origin when it is not 1.
    void DrawImage(Image& image, int x, int y);
    // Nothing when the source rectangle reaches past the image's right or
    // bottom edge.
    void DrawImage(Image& image, int x, int y, const Rect& srcRect);
    void DrawImageMirror(Image& image, int x, int y, const Rect& srcRect, bool mirror);
    void DrawImageMirror(Image& image, const Rect& destRect, const Rect& srcRect, bool mirror);
    void DrawImageStretched(Image& image, int x, int y, int width, int height);
    void DrawImageStretched(Image& image, const Rect& destRect, const Rect& srcRect);
    void DrawImageF(Image& image, float x, float y);
    void DrawImageF(Image& image, float x, float y, const Rect& srcRect);
    // Rotated by `angle` radians around the middle of the source.
    void DrawImageRotated(Image& image, int x, int y, double angle);
    void DrawImageRotated(Image& image, int x, int y, double angle, const Rect& srcRect);
    // Rotated around (centerX, centerY), relative to the source rectangle.
    void DrawImageRotated(Image& image, int x, int y, double angle, int centerX, int centerY);
    void DrawImageRotated(Image& image, int x, int y, double angle, int centerX, int centerY,
                          const Rect& srcRect);
    void DrawImageRotatedF(Image& image, float x, float y, double angle, float centerX, float centerY);
    void DrawImageRotatedF(Image& image, float x, float y, double angle, float centerX, float centerY,
                           const Rect& srcRect);
    void DrawImageMatrix(Image& image, const Matrix3& matrix, const Rect& srcRect, float x, float y);
    // (x, y) is where the middle of the source goes. A simple transform
    // takes the cheapest plain, rotated, mirrored or stretched draw.
    void DrawImageTransform(Image& image, Transform& transform, const Rect& srcRect, float x, float y);
    void DrawImageTransformF(Image& image, Transform& transform, float x, float y);
    void DrawTrianglesTex(Image& image, const TexturedTriangle* triangles, int count);
    // A frame from a 3 by 3 grid of the source: corners at the corners, the
    // edges and the middle tiled in between.
    void DrawImageTiledBox(const Rect& destRect, Image& image);
    void DrawImageTiledBox(const Rect& srcRect, const Rect& destRect, Image& image);

    // Draws (or only measures) text[start, start + length) with inline
    // colour codes: "^RRGGBBx" sets the colour (keeping its alpha),
    // "^oldclrx" returns to `previousColor` (-1: the current colour), "^^"
    // is one caret. Justification 0 centres and 1 right-aligns in `width`.
    // A negative length means to the end. Returns the width in pixels; 0
    // without a font.
    int DrawColorCodedString(const std::wstring& text, int x, int y, int width, int justification, bool draw,
                             int start = 0, int length = -1, int previousColor = -1);
    // Word-wraps the text into the rectangle's width and returns the height
    // used. Line spacing -1 takes the font's. `maxWidth` receives the widest
    // line; `maxChars` (negative: all) draws only that many characters;
    // `lastWidth` carries the width of a last line in and out. 0 without a
    // font.
    int DrawWrappedText(const Rect& rect, const std::wstring& text, int lineSpacing = -1, int justification = -1,
                        int* maxWidth = nullptr, int maxChars = -1, int* lastWidth = nullptr);
    // The height DrawWrappedText would use for the width, drawing nothing.
    int WrappedTextHeight(int width, const std::wstring& text, int lineSpacing = -1, int* maxWidth = nullptr);

private:
    int TranslatedX(int x) const;
    int TranslatedY(int y) const;
    const Color& Tint() const;
    // Draws one wrapped line through DrawColorCodedString under the
    // character limit; -1 when the limit leaves nothing to draw.
    int DrawWrappedLine(const Rect& rect, const std::wstring& text, int justification, int x, int y, int start,
                        int length, int maxChars, int previousColor);
    void DrawTransformed(Image& image, Transform& transform, const Rect& srcRect, float x, float y,
                         bool floatPositions);

    std::vector<GraphicsState> mStateStack;
};

} // namespace Vorn
