/*
 * Paints a picture as a logo, turning the fader's opacity into the alpha of a white tint, and
 * paints nothing without a picture or a destination image.
 */
#include "lumora/gui/ImageLogoFaderObject.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"

namespace vantr::lumora {

namespace {

const Vorn::Rect kLogoRect(0, 0, 800, 600);

} // namespace

ImageLogoFaderObject::ImageLogoFaderObject(std::shared_ptr<Vorn::Image> image) : m_image(std::move(image))
{
}

void ImageLogoFaderObject::draw(Vorn::Graphics* g, float alpha)
{
    if (!m_image || !g->mDestImage)
        return;
    // Adding 0.5 rounds to nearest: alpha 0.5 gives 128, and 1 gives 255.
    const Vorn::Color tint(255, 255, 255, static_cast<int>(alpha * 255.0f + 0.5f));
    // In the destination's own coordinates: the context's translation does not apply.
    g->mDestImage->StretchBlt(*m_image, kLogoRect, Vorn::Rect(0, 0, m_image->GetWidth(), m_image->GetHeight()),
                              kLogoRect, tint, Vorn::DRAWMODE_NORMAL, true);
}

} // namespace vantr::lumora
