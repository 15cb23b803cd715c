// Display images made by the application object from other images.

#include "framework/app/VornAppBase.h"

#include "framework/graphics/DDInterface.h"
#include "framework/graphics/Graphics.h"

namespace Vorn {

// Copies part of an image, or all of it, into a new display image owned by the caller. The result
// is null while there is no display.
std::unique_ptr<DDImage> VornAppBase::CloneImageRect(Image& image, const Rect& rect)
{
    if (!mDisplay)
        return nullptr;
    auto clone = std::make_unique<DDImage>(*mDisplay);
    clone->Create(rect.mWidth, rect.mHeight);
    Graphics graphics(clone.get());
    // The shift brings the rectangle's corner to the origin: a rectangle at (10, 20) draws the
    // source at (-10, -20).
    graphics.DrawImage(image, -rect.mX, -rect.mY);
    clone->CopyAttributes(image);
    return clone;
}

std::unique_ptr<DDImage> VornAppBase::CloneImageRect(Image& image)
{
    return CloneImageRect(image, Rect(0, 0, image.GetWidth(), image.GetHeight()));
}

} // namespace Vorn
