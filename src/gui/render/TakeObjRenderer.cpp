/*
 * Runs two things side by side, a timeline of stars and the fading silhouette of the taken
 * picture, and ends when both are over. make_take_obj_effect() builds the stars from the picture's
 * outline and passes them to the renderer. On every update SceneFollow supplies the scroll
 * movement: the stars are shifted by it, while the picture is drawn at the followed position
 * itself.
 */
#include "gui/render/TakeObjRenderer.h"

#include "gui/render/LevelsDrawing.h"
#include "gui/render/LevelEndHold.h"
#include "gui/render/OutlineStars.h"
#include "gui/render/SkinImage.h"
#include "lumora/ConfigValueReadOnly.h"

#include "framework/graphics/Color.h"
#include "framework/graphics/DrawMode.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

namespace vantr::game::gui {

using lumora::ConfigValueReadOnly;

namespace {

const ConfigValueReadOnly<float> g_stars_interval("effect_take_obj/@stars_interval", 1.0f);
const ConfigValueReadOnly<float> g_star_life_time("effect_take_obj/@star_life_time", 1.0f);
const ConfigValueReadOnly<unsigned> g_stars_num_max("effect_take_obj/@stars_num_max", 200);
// In alpha units per second: the picture starts at 255, so 255 fades it in one second and 510 in
// half a second.
const ConfigValueReadOnly<float> g_alpha_speed("effect_take_obj/@alpha_speed", 255.0f);

} // namespace

TakeObjRenderer::TakeObjRenderer(GameDesktop& desktop, EffectTimeline stars, std::shared_ptr<Vorn::MemoryImage> image,
                                 const lumora::AnimationFrame& frame, const logic::PlacePosition& place,
                                 const math::Point2<float>& position)
    : EffectRendererSimple(&desktop, std::move(stars), levels_drawing::take_effect), m_image(std::move(image)),
      m_frame(frame), m_follow(desktop, place, position)
{
    // Waits for the constructor's body, where m_client, the last member, is already constructed.
    hold_level_end(m_client, desktop);
}

bool TakeObjRenderer::finished() const
{
    // Either part can outlast the other, depending on the configured times.
    return m_alpha <= 0 && m_timeline.empty();
}

void TakeObjRenderer::update(float seconds)
{
    m_timeline.update(seconds);
    m_alpha -= seconds * g_alpha_speed.value();
    // Stars hold positions of their own, so they take the difference since the last step. step()
    // may be called just once per update, or the stars would miss part of the movement.
    shift_stars(m_follow.step());
}

// The picture fades as a black silhouette of the fading alpha.
void TakeObjRenderer::draw(Vorn::Graphics& graphics)
{
    m_timeline.draw(graphics);
    // Alpha keeps falling below zero while stars remain, and it must not reach the colour below.
    if (!m_image || m_alpha <= 0)
        return;
    const math::Box2<int>& r = m_frame.rect;
    const math::Point2<float> at =
        m_follow.position() + math::Point2<float>{float(m_frame.offset.x), float(m_frame.offset.y)};
    // Draw mode, colourising and colour are all changed here; the saved state keeps them from
    // leaking into whatever is drawn next.
    graphics.PushState();
    graphics.SetDrawMode(Vorn::DRAWMODE_NORMAL);
    graphics.SetColorizeImages(true);
    graphics.SetColor(Vorn::Color(0, 0, 0, int(m_alpha)));
    // The frame stores right and bottom edges, whereas this rectangle takes a width and a height.
    graphics.DrawImageF(*m_image, at.x, at.y, Vorn::Rect(r.left, r.top, r.right - r.left, r.bottom - r.top));
    graphics.PopState();
}

std::shared_ptr<TakeObjRenderer> make_take_obj_effect(GameDesktop& desktop,
                                                      const std::shared_ptr<Vorn::MemoryImage>& image,
                                                      const lumora::AnimationFrame& frame,
                                                      const math::Point2<float>& position,
                                                      const logic::PlacePosition& place)
{
    EffectTimeline stars;
    // Without an image there is no outline to put stars on; the effect then draws no picture
    // either, but still lasts until its alpha has run out.
    if (image)
        stars = OutlineStars::still_stars(*image, frame, position, skin_image("effect_take_obj"),
                                          g_stars_interval.value(), g_stars_num_max.value(),
                                          g_star_life_time.value());
    return std::make_shared<TakeObjRenderer>(desktop, std::move(stars), image, frame, place, position);
}

} // namespace vantr::game::gui
