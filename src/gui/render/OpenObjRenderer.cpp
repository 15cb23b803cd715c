/*
 * Builds and runs the star burst over an opening object. The factory fills a timeline with two
 * groups, stars that fly off the outline and stars scattered across the image, then hands it to a
 * renderer that advances them and shifts them with the scene. All random choices are made while
 * building, so update() only plays them back. The completion callback travels with the renderer
 * and runs in its destructor.
 */
#include "gui/render/OpenObjRenderer.h"

#include "gui/render/LevelsDrawing.h"
#include "gui/app/ImageHelpers.h"
#include "gui/render/OutlineStars.h"
#include "gui/render/SkinImage.h"
#include "gui/render/SpotRenderer.h"
#include "vantr/MathHelpers.h"
#include "lumora/ConfigValueReadOnly.h"

#include "framework/graphics/MemoryImage.h"

#include <cmath>
#include <numbers>

namespace vantr::game::gui {

using lumora::ConfigValueReadOnly;

namespace {

// Tuning values, read while an effect is being built and copied into its stars, so a later change
// does not touch stars already made. The dispersions are relative shares of their base value, not
// absolute amounts.
const ConfigValueReadOnly<float> g_stars_interval("effect_open_obj/@stars_interval", 1.0f);
const ConfigValueReadOnly<float> g_star_life_time("effect_open_obj/@star_life_time", 1.0f);
const ConfigValueReadOnly<float> g_star_life_time_dispersion("effect_open_obj/@star_life_time_dispersion", 0.1f);
const ConfigValueReadOnly<float> g_star_scale_dispersion("effect_open_obj/@star_scale_dispersion", 0.1f);
const ConfigValueReadOnly<unsigned> g_stars_num_max("effect_open_obj/@stars_num_max", 200);
const ConfigValueReadOnly<float> g_star_speed("effect_open_obj/@star_speed", 50.0f);
const ConfigValueReadOnly<float> g_speed_dispersion("effect_open_obj/@speed_dispersion", 0.4f);
const ConfigValueReadOnly<float> g_friction("effect_open_obj/@friction", 0.0f);
const ConfigValueReadOnly<float> g_gravitation("effect_open_obj/@gravitation", 0.0f);
const ConfigValueReadOnly<float> g_stars_inside_rate("effect_open_obj/@stars_inside_rate", 0.01f);
const ConfigValueReadOnly<float> g_stars_inside_time_creation("effect_open_obj/@stars_inside_time_creation", 0.0f);
const ConfigValueReadOnly<float> g_star_inside_life_time("effect_open_obj/@star_inside_life_time", 1.0f);
const ConfigValueReadOnly<float> g_star_inside_life_time_dispersion(
    "effect_open_obj/@star_inside_life_time_dispersion", 0.1f);
const ConfigValueReadOnly<float> g_star_inside_scale_dispersion("effect_open_obj/@star_inside_scale_dispersion",
                                                                0.1f);
const ConfigValueReadOnly<float> g_stars_contour_time_creation("effect_open_obj/@stars_contour_time_creation",
                                                               0.0f);

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// `base` spread by the relative `k` both ways.
float spread(float base, float k)
{
    // A base of 50 with k 0.4 runs from 30 to 70 as the random factor goes from 0 to 1; k 0 gives
    // the base itself.
    const float low = base * (1 - k);
    return low + (base * (1 + k) - low) * math::random_unit();
}

// Wraps one motion in a renderer that starts without a delay of its own; a later start comes from
// the time given to the timeline. The scale varies around 1, so a dispersion of 0.1 gives 0.9 to
// 1.1.
std::shared_ptr<SpotRenderer> star(const std::shared_ptr<Vorn::MemoryImage>& image,
                                   const SpotRenderer::Motion& motion, float life, float scale_dispersion)
{
    auto result = std::make_shared<SpotRenderer>(image, motion, 0.0f, life, life, true, levels_drawing::star, false,
                                                 true);
    result->set_scale(spread(1, scale_dispersion));
    return result;
}

} // namespace

OpenObjRenderer::OpenObjRenderer(GameDesktop& desktop, EffectTimeline stars, const logic::PlacePosition& place,
                                 const math::Point2<float>& position, std::function<void()> on_complete)
    : EffectRendererSimple(&desktop, std::move(stars), levels_drawing::open_effect),
      m_follow(desktop, place, position), m_on_complete(std::move(on_complete))
{
}

// Runs however the effect ends, also when it is dropped before its stars have played. The members
// are still alive during the call, but the callback must not count on the effect existing
// afterwards.
OpenObjRenderer::~OpenObjRenderer()
{
    if (m_on_complete)
        m_on_complete();
}

void OpenObjRenderer::update(float seconds)
{
    // The elapsed time drives only the stars' own motion. The scroll shift is a separate step
    // taken from m_follow, and without it the stars would stay behind when the scene moves.
    m_timeline.update(seconds);
    shift_stars(m_follow.step());
}

// Without an image the timeline stays empty, yet a renderer is still returned, so `on_complete` is
// kept and runs when that renderer is destroyed.
std::shared_ptr<OpenObjRenderer> make_open_obj_effect(GameDesktop& desktop,
                                                      const std::shared_ptr<Vorn::MemoryImage>& image,
                                                      const math::Point2<float>& position,
                                                      const logic::PlacePosition& place,
                                                      std::function<void()> on_complete)
{
    EffectTimeline stars;
    if (image) {
        const auto moving = skin_image("effect_open_obj__star_moving");
        const lumora::AnimationFrame whole = rect_at_origin({image->GetWidth(), image->GetHeight()});
        for (const OutlineStars::Point& p :
             OutlineStars::points(*image, whole, g_stars_interval.value(), g_stars_num_max.value())) {
            // The distance to the nearer end of the outline, from 0 at its ends to `half` in its
            // middle. points() returns only points of outlines with positive length, so the
            // division by `half` below is never by zero.
            const float half = p.length / 2;
            const float to_end = p.distance < half ? p.distance : p.length - p.distance;
            // The angle lies between 0 and minus pi, where the sine is not positive; with y
            // growing downwards, stars leave sideways or up, never down.
            const float f = math::random_unit() * -std::numbers::pi_v<float>;
            const math::Vector2<float> direction{std::cos(f), std::sin(f)};
            SpotRenderer::Motion motion;
            motion.centre = position + p.point;
            motion.velocity = direction * spread(g_star_speed.value(), g_speed_dispersion.value());
            // Friction is a constant pull against the starting direction, not one that depends on
            // the current speed; gravitation acts on y alone.
            motion.acceleration = direction * -g_friction.value() + math::Vector2<float>{0, g_gravitation.value()};
            const float life = spread(g_star_life_time.value(), g_star_life_time_dispersion.value());
            motion.angle = math::random_unit() * kTwoPi;
            // Stars start at the outline's ends and reach its middle last. On an outline of length
            // 100, a star at 30 waits 30 / 50 = 0.6 of the creation time and one at 80 waits 0.4;
            // the 0.01 is added to every start.
            stars.add(g_stars_contour_time_creation.value() * (to_end / half) + 0.01f,
                      star(moving, motion, life, g_star_scale_dispersion.value()));
        }
        const auto inside = skin_image("effect_open_obj__star_inside");
        const float cel_width = float(image->GetCelWidth());
        const float cel_height = float(image->GetCelHeight());
        // The rate is stars per pixel of the cel's area: 0.01 on a 200x150 cel gives 300. The
        // fraction is cut, so a very small cel may get none.
        const int count = int(g_stars_inside_rate.value() * cel_width * cel_height);
        for (int i = 0; i < count; ++i) {
            const float start = g_stars_inside_time_creation.value() * math::random_unit();
            SpotRenderer::Motion motion;
            // Any point of the cel's rectangle may be picked; the picture's pixels are not
            // consulted. No velocity is set here, unlike for the outline stars.
            motion.centre = position + math::Vector2<float>{cel_width * math::random_unit(),
                                                            cel_height * math::random_unit()};
            motion.angle = math::random_unit() * kTwoPi;
            const float life = spread(g_star_inside_life_time.value(), g_star_inside_life_time_dispersion.value());
            stars.add(start, star(inside, motion, life, g_star_inside_scale_dispersion.value()));
        }
    }
    return std::make_shared<OpenObjRenderer>(desktop, std::move(stars), place, position, std::move(on_complete));
}

} // namespace vantr::game::gui
