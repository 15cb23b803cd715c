#pragma once

#include "gui/render/EffectRenderer.h"
#include "gui/render/EffectTimeline.h"
#include "vantr/Point2.h"

namespace vantr::game::gui {

// A sparkle effect that plays one timeline of stars; it ends with its last
// star. Effects stand still and hide while the level is paused.
class EffectRendererSimple : public EffectRenderer
{
public:
    EffectRendererSimple(GameDesktop* desktop, EffectTimeline timeline, int level)
        : EffectRenderer(desktop, level), m_timeline(std::move(timeline))
    {
    }

    bool finished() const override { return m_timeline.empty(); }
    void draw(Vorn::Graphics& graphics) override { m_timeline.draw(graphics); }
    void update(float seconds) override { m_timeline.update(seconds); }
    bool drawn_while_paused() const override { return false; }

    const EffectTimeline& timeline() const { return m_timeline; }

protected:
    EffectTimeline m_timeline;

    // Moves every star, started or not.
    void shift_stars(const math::Vector2<float>& by);
};

} // namespace vantr::game::gui
