#include "lumora/gui/ImageLogoFaderObject.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"

namespace vantr::lumora {

namespace {

// The logos are made for an 800 by 600 screen.
constexpr int kLogoWidth = 800;
constexpr int kLogoHeight = 600;

} // namespace

ImageLogoFaderObject::ImageLogoFaderObject(std::shared_ptr<Vorn::Image> image) : m_image(std::move(image))
{
}

void ImageLogoFaderObject::draw(Vorn::Graphics* g, float alpha)
{
    if (!m_image || !g->mDestImage)
        return;
    const Vorn::Color tint(255, 255, 255, static_cast<int>(alpha * 255.0f + 0.5f));
    // Centred in the destination, in its own coordinates: the context's
    // translation does not apply. A larger window shows the background
    // around the logo rather than the logo in its corner.
    const Vorn::Rect logo((g->mDestImage->GetWidth() - kLogoWidth) / 2, (g->mDestImage->GetHeight() - kLogoHeight) / 2,
                          kLogoWidth, kLogoHeight);
    g->mDestImage->StretchBlt(*m_image, logo, Vorn::Rect(0, 0, m_image->GetWidth(), m_image->GetHeight()), logo, tint,
                              Vorn::DRAWMODE_NORMAL, true);
}

} // namespace vantr::lumora
