/*
 * Moves an animated picture through the air and counts down its life. Each update advances the
 * motion first and the animation frame after it, and the owner is expected to drop the spot once
 * its life has run down to 0.
 */
#include "minigames/pipe_move/SpotRenderer.h"

#include "framework/app/VornAppBase.h"
#include "framework/graphics/MemoryImage.h"

#include <limits>

namespace vantr::pipe_move {

SpotRenderer::SpotRenderer(std::shared_ptr<Vorn::MemoryImage> image, const Motion& motion, const Timing& timing,
                           bool additive, bool loop, bool draw_always)
    : m_image(std::move(image)),
      m_position(motion.position),
      m_velocity(motion.velocity),
      m_acceleration(motion.acceleration),
      m_life(timing.end_time - timing.start_time),
      m_draw_always(draw_always)
{
    // The animation gets a bare pointer; m_image keeps the picture alive and, being declared
    // before m_spot, is destroyed after it.
    m_spot.set_image(m_image.get());
    m_spot.set_loop(false);
    m_spot.set_play_time(timing.play_time);
    m_spot.set_time(timing.start_time);
    m_spot.set_angle(motion.angle);
    if (loop) {
        m_spot.set_loop(true);
        // Infinity less any finite step is still infinity, so a looped spot never finishes.
        m_life = std::numeric_limits<float>::infinity();
    }
    if (additive)
        m_spot.set_additive();
    m_spot.play();
    if (m_image)
        m_half_size = {m_image->GetCelWidth() * 0.5f, m_image->GetCelHeight() * 0.5f};
    place();
}

SpotRenderer::~SpotRenderer() = default;

void SpotRenderer::place()
{
    m_spot.set_position({int(m_position.x - m_half_size.x), int(m_position.y - m_half_size.y)});
}

void SpotRenderer::update(float seconds)
{
    m_life -= seconds;
    // Velocity changes before position: from rest, acceleration 10 over 0.5 s gives velocity 5 and
    // a move of 2.5.
    m_velocity += m_acceleration * seconds;
    m_position += m_velocity * seconds;
    place();
    m_spot.update(seconds);
}

void SpotRenderer::draw(Vorn::Graphics& graphics)
{
    if (m_draw_always || (Vorn::gVornAppBase && Vorn::gVornAppBase->Is3DAccelerated()))
        m_spot.draw(&graphics);
}

} // namespace vantr::pipe_move
