/*
 * Sprays water spots from one open joint. Each update turns elapsed time into whole spots, emits
 * them into the timed list and then advances that list, which draw shows. Rates, speeds and the
 * picture come from the game, which must outlive the leak.
 */
#include "minigames/pipe_move/PipeLeak.h"

#include "minigames/pipe_move/PipeMove.h"
#include "minigames/pipe_move/PipeMoveSettings.h"
#include "minigames/pipe_move/SpotRenderer.h"

#include "vantr/MathHelpers.h"

namespace vantr::pipe_move {

namespace {

constexpr float kPi = 3.1415927f;

math::Point2<float> to_float(const math::Point2<int>& p)
{
    return {float(p.x), float(p.y)};
}

} // namespace

PipeLeak::PipeLeak(const Place& place, PipeMove& game)
    : m_game(game), m_start(place.start), m_end(place.end), m_direction(place.direction)
{
}

PipeLeak::~PipeLeak() = default;

void PipeLeak::update(float seconds)
{
    // The fraction is carried over, so the rate holds at any frame length: 2.5 earned emits two
    // spots and keeps 0.5.
    m_emission += m_game.settings().leak_spots_per_sec * seconds;
    while (m_emission >= 1.0f) {
        emit();
        m_emission -= 1.0f;
    }
    m_spots.update(seconds);
}

// The three random numbers are drawn in this order for every spot, so a
// seeded generator gives the same spray.
void PipeLeak::emit()
{
    const PipeMoveSettings& s = m_game.settings();
    SpotRenderer::Motion motion;
    const float u = math::random_unit();
    // For a joint from (10, 4) to (10, 8), u = 0.25 starts the spot at (10, 5).
    motion.position = to_float(m_start) + to_float(m_end - m_start) * u;
    motion.angle = math::random_range(0, kPi * 2);
    const float speed = math::random_range(s.leak_spot_speed_interval.x, s.leak_spot_speed_interval.y);
    // The direction is a one-pixel step along an axis, so the velocity is as long as the drawn
    // speed.
    motion.velocity = to_float(m_direction) * speed;
    const SpotRenderer::Timing timing{0, s.leak_spot_play_time, s.leak_spot_play_time};
    m_spots.add(m_spots.clock(), std::make_shared<SpotRenderer>(m_game.image(s.leak_image_path), motion, timing,
                                                                 false, false, true));
}

void PipeLeak::draw(Vorn::Graphics& graphics)
{
    m_spots.draw(graphics);
}

} // namespace vantr::pipe_move
