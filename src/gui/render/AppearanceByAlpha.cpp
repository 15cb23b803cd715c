/*
 * Draws an image at an alpha that grows over time. Each update raises the alpha, both draws hand
 * it to a tinted copy of the graphics, and the effect is finished once it reaches the target.
 */
#include "gui/render/AppearanceByAlpha.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

#include <algorithm>

namespace vantr::game::gui {

namespace {

Vorn::Graphics tinted(const Vorn::Graphics& graphics, float alpha)
{
    // The colour is set on a copy, so the caller's graphics keeps its own.
    Vorn::Graphics g(graphics);
    g.SetColor(Vorn::Color(255, 255, 255, int(alpha)));
    g.SetColorizeImages(true);
    return g;
}

} // namespace

AppearanceByAlpha::AppearanceByAlpha(std::shared_ptr<Vorn::MemoryImage> image, float alpha,
                                     const DisappearanceByAlphaParams& params)
    : m_image(std::move(image)), m_alpha(alpha), m_params(params)
{
}

void AppearanceByAlpha::update(float dt)
{
    // From 200 at speed 100, half a second gives 250 and the next stops at 255.
    m_alpha = std::min(255.0f, m_alpha + m_params.alpha_speed * dt);
}

void AppearanceByAlpha::draw(Vorn::Graphics& graphics, const math::Point2<int>& at)
{
    if (m_image)
        tinted(graphics, m_alpha).DrawImage(*m_image, at.x, at.y);
}

void AppearanceByAlpha::draw(Vorn::Graphics& graphics, const math::Point2<float>& at)
{
    if (m_image)
        tinted(graphics, m_alpha).DrawImageF(*m_image, at.x, at.y);
}

bool AppearanceByAlpha::finished() const
{
    return m_alpha >= m_params.alpha_dst;
}

} // namespace vantr::game::gui
