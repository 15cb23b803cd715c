/*
 * Lets derived effects move their whole timeline by one vector, stars still waiting to start
 * included.
 */
#include "gui/render/EffectRendererSimple.h"

#include "gui/render/SpotRenderer.h"

namespace vantr::game::gui {

void EffectRendererSimple::shift_stars(const math::Vector2<float>& by)
{
    for (const EffectTimeline::Entry& entry : m_timeline.entries())
        entry.second->shift(by);
}

} // namespace vantr::game::gui
