/*
 * Builds and runs the stars that spread from a hinted object's outline. make_tip_effect turns
 * outline points into stars with a fixed velocity and hands them to the renderer with a weak owner
 * and a position callback. Each update then advances the stars and adds the drawer's own movement,
 * until the stars are gone or the owner is.
 */
#include "gui/render/EffectTipRenderer.h"

#include "gui/render/LevelsDrawing.h"
#include "gui/render/OutlineStars.h"
#include "gui/render/SkinImage.h"
#include "gui/render/SpotRenderer.h"
#include "vantr/Expect.h"
#include "lumora/ConfigValueReadOnly.h"

namespace vantr::game::gui {

using lumora::ConfigValueReadOnly;

namespace {

const ConfigValueReadOnly<float> g_stars_interval("effect_tip/@stars_interval", 1.0f);
const ConfigValueReadOnly<float> g_star_life_time("effect_tip/@star_life_time", 1.0f);
const ConfigValueReadOnly<unsigned> g_stars_num_max("effect_tip/@stars_num_max", 200);
// Registered for the configuration file; the tip's stars do not spread.
const ConfigValueReadOnly<float> g_star_speed("effect_tip/@star_speed", 50.0f);
const ConfigValueReadOnly<float> g_speed_dispersion("effect_tip/@speed_dispersion", 0.4f);

} // namespace

EffectTipRenderer::EffectTipRenderer(GameDesktop& desktop, EffectTimeline stars, std::weak_ptr<const void> owner,
                                     Follow drawer_position)
    : EffectRendererSimple(&desktop, std::move(stars), levels_drawing::tip_effect), m_owner(std::move(owner)),
      m_drawer_position(std::move(drawer_position))
{
    // The member is called because the parameter has been moved from; this position is the base
    // for the first shift.
    m_position = m_drawer_position();
}

bool EffectTipRenderer::finished() const
{
    return m_owner.expired() || m_timeline.empty();
}

void EffectTipRenderer::update(float seconds)
{
    m_timeline.update(seconds);
    // The callback may be used only while the owner lives, so this check has to come before it.
    if (m_owner.expired())
        return;
    const math::Point2<float> now = m_drawer_position();
    // Shifting by the change since the last update keeps each star's own spreading intact: a
    // drawer going from x 100 to 103 adds 3.
    shift_stars(now - m_position);
    m_position = now;
}

std::shared_ptr<EffectTipRenderer> make_tip_effect(GameDesktop& desktop,
                                                   const std::shared_ptr<Vorn::MemoryImage>& image,
                                                   const lumora::AnimationFrame* frame,
                                                   std::weak_ptr<const void> owner,
                                                   EffectTipRenderer::Follow drawer_position)
{
    if (owner.expired()) {
        expect_failed("!obj_renderer.expired()");
        return nullptr;
    }
    if (!frame) {
        expect_failed("obj_renderer.lock()->drawer().presentation_curr_data()");
        return nullptr;
    }
    EffectTimeline stars;
    // Without an image the timeline stays empty, and the effect reports finished at once.
    if (image) {
        const float life = g_star_life_time.value();
        const auto star_image = skin_image("effect_tip_star");
        const math::Point2<float> origin = drawer_position();
        const math::Point2<float> b{float(frame->offset.x), float(frame->offset.y)};
        const math::Vector2<float> box{float(frame->rect.right - frame->rect.left),
                                       float(frame->rect.bottom - frame->rect.top)};
        for (const OutlineStars::Point& p :
             OutlineStars::points(*image, *frame, g_stars_interval.value(), g_stars_num_max.value())) {
            SpotRenderer::Motion motion;
            motion.centre = origin + p.point;
            // Scales the point by 1.75 about the box's centre, as 0.375 is half of 0.75. In a box
            // 100 wide, 0 goes to -37.5, 50 stays and 100 goes to 137.5.
            const math::Point2<float> target = origin + b + (p.point - b) * 1.75f - box * 0.375f;
            // Covers the way to the target in one life.
            motion.velocity = (target - motion.centre) * (1 / life);
            stars.add(0, std::make_shared<SpotRenderer>(star_image, motion, 0.0f, life, life, true,
                                                        levels_drawing::star, false, true));
        }
    }
    return std::make_shared<EffectTipRenderer>(desktop, std::move(stars), std::move(owner), std::move(drawer_position));
}

} // namespace vantr::game::gui
