/*
 * Draws a borrowed image at the spot's position, stretched when a scale is set and cropped
 * otherwise.
 */
#include "lumora/gui/ImageSpot.h"

#include "lumora/Rounding.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"

#include <algorithm>

namespace vantr::lumora {

ImageSpot::ImageSpot() = default;

ImageSpot::~ImageSpot() = default;

void ImageSpot::set_image(Vorn::Image* image)
{
    m_image = image;
}

Vorn::Image* ImageSpot::image() const
{
    return m_image;
}

void ImageSpot::set_scale(float scale)
{
    m_scale = scale;
}

float ImageSpot::scale() const
{
    return m_scale;
}

math::Dimensions2<int> ImageSpot::size() const
{
    if (!m_image)
        return {0, 0};
    return {m_image->GetWidth(), m_image->GetHeight()};
}

void ImageSpot::on_draw(Vorn::Graphics* graphics)
{
    if (!m_image || !graphics)
        return;
    const math::Point2<int> at = position();
    const math::Dimensions2<int> size = dimensions();
    if (m_scale != 1)
    {
        // The scale multiplies the spot's size, not the image's: a spot 100 wide at scale 0.5
        // shows the whole image 50 wide.
        graphics->DrawImageStretched(*m_image, at.x, at.y, rounded(m_scale * static_cast<float>(size.width)),
                                     rounded(m_scale * static_cast<float>(size.height)));
        return;
    }
    // Taking the smaller side keeps the source inside the image, so a spot larger than its image
    // is not filled.
    const Vorn::Rect source(0, 0, std::min(size.width, m_image->GetWidth()),
                            std::min(size.height, m_image->GetHeight()));
    graphics->DrawImage(*m_image, at.x, at.y, source);
}

} // namespace vantr::lumora
