/*
 * Draws images onto the destination image of a graphics object. The plain, scaled and rotated
 * draws share the helpers that refuse invisible draws, build the colour and round the translated
 * position. The plain draw clips by itself, while the scaled and rotated ones pass the clip
 * rectangle on. The stretched draw goes through the graphics object instead.
 */
#include "lumora/ImageDrawing.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"

#include <algorithm>

namespace vantr::lumora {

namespace {

// The draw's colour: white with the opacity as alpha; none when nothing
// would show.
bool tint(Vorn::Image* image, Vorn::Graphics* graphics, float opacity, Vorn::Color& color)
{
    // Written as a negated comparison so that a NaN opacity is refused too.
    if (!image || !graphics || !(opacity > 0))
        return false;
    // Adding 0.5 before the cut rounds to the nearest step: an opacity of 0.5 gives 128.
    color = Vorn::Color(255, 255, 255, static_cast<int>(std::min(opacity, 1.0f) * 255 + 0.5f));
    return true;
}

int rounded(float value, float translation)
{
    // The translation is added before rounding, so fractions of both count together: 10.25 and
    // 0.25 give 11.
    return static_cast<int>(value + translation + 0.5f);
}

Vorn::Rect whole(const Vorn::Image& image)
{
    return {0, 0, image.mWidth, image.mHeight};
}

} // namespace

void draw_image(Vorn::Image* image, Vorn::Graphics* graphics, float x, float y)
{
    draw_image_alpha(image, graphics, x, y, 1.0f, Vorn::DRAWMODE_NORMAL);
}

void draw_image_alpha(Vorn::Image* image, Vorn::Graphics* graphics, float x, float y, float opacity, int draw_mode)
{
    Vorn::Color color;
    // The tint check comes first because it rules out a null graphics before its destination is
    // read.
    if (!tint(image, graphics, opacity, color) || !graphics->mDestImage)
        return;
    const int left = rounded(x, graphics->mTransX);
    const int top = rounded(y, graphics->mTransY);
    const Vorn::Rect drawn = Vorn::Rect(left, top, image->mWidth, image->mHeight)
                                 .Intersection(whole(*graphics->mDestImage))
                                 .Intersection(graphics->mClipRect);
    if (drawn.mWidth <= 0 || drawn.mHeight <= 0)
        return;
    // What was clipped off at the left and top is skipped in the source: an image 40 wide at -10
    // is drawn at 0 from its column 10, 30 wide.
    const Vorn::Rect source(drawn.mX - left, drawn.mY - top, drawn.mWidth, drawn.mHeight);
    graphics->mDestImage->Blt(*image, drawn.mX, drawn.mY, source, color, draw_mode);
}

void draw_image_stretched(Vorn::Image* image, Vorn::Graphics* graphics, int x, int y, int width, int height)
{
    if (image && graphics && width != 0 && height != 0)
        graphics->DrawImageStretched(*image, x, y, width, height);
}

void draw_image_scaled(Vorn::Image* image, Vorn::Graphics* graphics, float x, float y, float opacity, float scale,
                       int draw_mode)
{
    // At full size no stretching is needed, so the plain draw does the work.
    if (scale == 1.0f)
        return draw_image_alpha(image, graphics, x, y, opacity, draw_mode);
    Vorn::Color color;
    if (!(scale > 0) || !tint(image, graphics, opacity, color) || !graphics->mDestImage)
        return;
    const Vorn::Rect target(rounded(x, graphics->mTransX), rounded(y, graphics->mTransY),
                            static_cast<int>(image->mWidth * scale + 0.5f),
                            static_cast<int>(image->mHeight * scale + 0.5f));
    graphics->mDestImage->StretchBlt(*image, target, whole(*image), graphics->mClipRect, color, draw_mode,
                                     graphics->mFastStretch);
}

void draw_image_rotated(Vorn::Image* image, Vorn::Graphics* graphics, float x, float y, float opacity, double angle,
                        int draw_mode)
{
    Vorn::Color color;
    if (!tint(image, graphics, opacity, color) || !graphics->mDestImage)
        return;
    // The corner is rounded to a whole pixel before turning, while the centre may fall on half a
    // pixel for odd sizes.
    graphics->mDestImage->BltRotated(*image, static_cast<float>(rounded(x, graphics->mTransX)),
                                     static_cast<float>(rounded(y, graphics->mTransY)), whole(*image),
                                     graphics->mClipRect, color, draw_mode, angle, image->mWidth / 2.0f,
                                     image->mHeight / 2.0f);
}

} // namespace vantr::lumora
