/*
 * Raises an image's alpha step by step and draws the image with it. The caller drives update and
 * watches finished(), as nothing stops by itself.
 */
#include "gui/scene/AppearanceByAlpha.h"

#include "gui/scene/FadedImage.h"

#include <algorithm>

namespace vantr::game::gui {

AppearanceByAlpha::AppearanceByAlpha(std::shared_ptr<Vorn::MemoryImage> image, float alpha,
                                     const ByAlphaParams& params)
    : m_image(std::move(image)), m_alpha(alpha), m_params(params)
{
}

void AppearanceByAlpha::update(float seconds)
{
    // The cap is 255, not the destination: from 190 at speed 100, a step of 0.2 seconds gives 210
    // even when the destination is 200.
    m_alpha = std::min(255.0f, m_alpha + m_params.alpha_speed * seconds);
}

void AppearanceByAlpha::draw(Vorn::Graphics& graphics, const math::Point2<int>& point) const
{
    if (m_image)
        draw_faded_image(graphics, *m_image, point, m_alpha);
}

} // namespace vantr::game::gui
