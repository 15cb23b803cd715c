/*
 * Lowers an image's alpha step by step and draws the image with it, while the caller drives update
 * and watches finished().
 */
#include "gui/scene/DisappearanceByAlpha.h"

#include "gui/scene/FadedImage.h"

#include <algorithm>

namespace vantr::game::gui {

DisappearanceByAlpha::DisappearanceByAlpha(std::shared_ptr<Vorn::MemoryImage> image, float alpha,
                                           const ByAlphaParams& params)
    : m_image(std::move(image)), m_alpha(alpha), m_params(params)
{
}

void DisappearanceByAlpha::update(float seconds)
{
    // The speed is subtracted, so a positive one fades out. The floor is 0, not the destination:
    // from 60 at speed 100, a step of 0.2 seconds gives 40 even when the destination is 50.
    m_alpha = std::max(0.0f, m_alpha - m_params.alpha_speed * seconds);
}

void DisappearanceByAlpha::draw(Vorn::Graphics& graphics, const math::Point2<int>& point) const
{
    if (m_image)
        draw_faded_image(graphics, *m_image, point, m_alpha);
}

} // namespace vantr::game::gui
