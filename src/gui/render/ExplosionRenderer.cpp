/*
 * Throws stars out from one point in random directions and scales them together. The constructor
 * reads the skin element and fills the timeline at start 0; each update advances the stars, then
 * the growth, and sets the same scale on those left. The level end is held through a member
 * client, and the completion callback runs from the destructor.
 */
#include "gui/render/ExplosionRenderer.h"

#include "core/SingleSession.h"
#include "gui/app/ImageCache.h"
#include "gui/level/GameDesktop.h"
#include "gui/render/LevelsDrawing.h"
#include "gui/render/LevelEndHold.h"
#include "gui/render/SpotRenderer.h"
#include "vantr/Expect.h"
#include "vantr/MathHelpers.h"
#include "lumora/gui/Skin.h"

#include "framework/graphics/MemoryImage.h"

#include <cmath>
#include <numbers>

namespace vantr::game::gui {

namespace {

// A value between the two numbers of "min;max".
float between(const math::Point2<float>& range)
{
    // For 2;6 a random 0.25 gives 3.
    return range.x + (range.y - range.x) * math::random_unit();
}

} // namespace

ExplosionRenderer::ExplosionRenderer(GameDesktop& desktop, const math::Point2<float>& centre,
                                     const std::string& skin_path, int level, std::function<void()> on_complete)
    : EffectRendererSimple(&desktop, {}, level), m_on_complete(std::move(on_complete))
{
    lumora::Skin& skin = *lumora::common_skin();
    const std::string star_name = skin.string(skin_path, "star_fname");
    const int num_rows = skin.int_value(skin_path, "num_rows");
    const float play_time = skin.float_value(skin_path, "play_time");
    const int stars_num = skin.int_value(skin_path, "stars_num");
    const math::Point2<float> speeds = math::point2f_from_str(skin.string(skin_path, "star_speed_interval"));
    const math::Point2<float> accels = math::point2f_from_str(skin.string(skin_path, "star_accel_interval"));
    m_scaling_speed = skin.float_value(skin_path, "scaling_speed");
    m_scaling_accel = skin.float_value(skin_path, "scaling_accel");
    VANTR_EXPECT(num_rows > 0);
    const ImageCache::Image star_image = desktop.image_cache().load_image(star_name, true);
    // Without the picture the timeline stays empty, so the effect is finished at once and the
    // callback still runs on destruction.
    if (VANTR_EXPECT(star_image)) {
        star_image->mNumRows = std::max(num_rows, 1);
        for (int i = 0; i < stars_num; ++i) {
            const float a = math::random_unit() * 2 * std::numbers::pi_v<float>;
            const math::Vector2<float> direction{std::cos(a), std::sin(a)};
            SpotRenderer::Motion motion;
            motion.centre = centre;
            motion.velocity = direction * between(speeds);
            // Velocity and acceleration share one direction, so a star flies along a straight
            // line; a negative acceleration slows it.
            motion.acceleration = direction * between(accels);
            motion.angle = math::random_unit() * 2 * std::numbers::pi_v<float>;
            m_timeline.add(0, std::make_shared<SpotRenderer>(star_image, motion, 0.0f, play_time, play_time, true,
                                                             levels_drawing::star, false, true));
        }
    }
    hold_level_end(m_client, desktop);
}

ExplosionRenderer::~ExplosionRenderer()
{
    // Runs on any destruction, stars left or not, while m_client is still alive; a null callback
    // is skipped.
    if (m_on_complete)
        m_on_complete();
}

void ExplosionRenderer::update(float seconds)
{
    m_timeline.update(seconds);
    // Speed changes before scale: from speed 1, acceleration 2 and scale 1, a step of 0.5 gives
    // speed 2 and scale 2.
    m_scaling_speed += seconds * m_scaling_accel;
    m_scale += seconds * m_scaling_speed;
    // Keeps a negative scaling speed from shrinking the stars below scale 1.
    if (m_scale < 1)
        m_scale = 1;
    for (const EffectTimeline::Entry& entry : m_timeline.entries())
        entry.second->set_scale(m_scale);
}

std::shared_ptr<ExplosionRenderer> make_explosion(GameDesktop& desktop, const math::Point2<float>& centre,
                                                  const std::string& skin_path)
{
    return std::make_shared<ExplosionRenderer>(desktop, centre, skin_path, levels_drawing::star, nullptr);
}

} // namespace vantr::game::gui
