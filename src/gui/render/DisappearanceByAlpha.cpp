/*
 * Lowers an image's alpha at a steady rate: from 255 at a speed of 510, it reaches 0 in half a
 * second.
 */
#include "gui/render/DisappearanceByAlpha.h"

#include <algorithm>

namespace vantr::game::gui {

void DisappearanceByAlpha::update(float dt)
{
    m_alpha = std::max(0.0f, m_alpha - m_params.alpha_speed * dt);
}

bool DisappearanceByAlpha::finished() const
{
    return m_alpha <= m_params.alpha_dst;
}

} // namespace vantr::game::gui
