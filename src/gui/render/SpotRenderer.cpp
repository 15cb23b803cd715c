/*
 * Moves an animated sprite by its centre and counts down its life. The exact centre stays in
 * m_position, and place_spot() derives the sprite's whole-pixel corner from it after every change.
 */
#include "gui/render/SpotRenderer.h"

#include "framework/app/VornAppBase.h"
#include "framework/graphics/MemoryImage.h"

#include <limits>

namespace vantr::game::gui {

SpotRenderer::SpotRenderer(std::shared_ptr<Vorn::MemoryImage> image, const Motion& motion, float start, float end,
                           float play_time, bool additive, int level, bool loop, bool drawn_in_software)
    : BasicRenderer(level), m_image(std::move(image)), m_position(motion.centre), m_velocity(motion.velocity),
      m_acceleration(motion.acceleration), m_remaining(end - start), m_drawn_in_software(drawn_in_software)
{
    // The sprite gets a raw pointer; m_image holds the image for as long as this renderer exists.
    m_spot.set_image(m_image.get());
    m_spot.set_loop(false);
    if (m_image)
        m_spot.set_play_time(play_time);
    m_spot.set_time(start);
    m_spot.set_angle(motion.angle);
    if (loop) {
        m_spot.set_loop(true);
        // Subtracting time from infinity leaves infinity, so finished() stays false.
        m_remaining = std::numeric_limits<float>::infinity();
    }
    if (additive)
        m_spot.set_additive();
    m_spot.play();
    if (m_image)
        m_half_size = {float(m_image->GetCelWidth()) * 0.5f, float(m_image->GetCelHeight()) * 0.5f};
    // Has to follow the half size, which stays zero without an image.
    place_spot();
}

void SpotRenderer::place_spot()
{
    const math::Point2<float> corner = m_position - m_half_size;
    // A centre of (50, 40) with a 16 by 16 cel gives the corner (42, 32).
    m_spot.set_position({int(corner.x), int(corner.y)});
}

void SpotRenderer::draw(Vorn::Graphics& graphics)
{
    if (m_drawn_in_software || (Vorn::gVornAppBase && Vorn::gVornAppBase->Is3DAccelerated()))
        m_spot.draw(&graphics);
}

void SpotRenderer::update(float seconds)
{
    m_remaining -= seconds;
    // Velocity changes first and the move uses the new value: from rest, with acceleration 10 and
    // a step of 0.1, the star moves 0.1.
    m_velocity = m_velocity + m_acceleration * seconds;
    m_position = m_position + m_velocity * seconds;
    place_spot();
    m_spot.update(seconds);
}

void SpotRenderer::shift(const math::Vector2<float>& by)
{
    m_position = m_position + by;
    place_spot();
}

} // namespace vantr::game::gui
