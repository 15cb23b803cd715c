/*
 * Moves and turns a person a little on each update, toward a destination and a target angle that
 * the derived classes or actions set. Walking asks the game's collisions where the step really
 * ends, using the person's picture; turning works without the game. Both stop once the current
 * value equals the target exactly.
 */
#include "minigames/walk/WalkPerson.h"

#include "minigames/walk/Walk.h"
#include "minigames/walk/WalkCollisions.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "vantr/Expect.h"
#include "vantr/MathHelpers.h"
#include "vantr/ProfileScope.h"

#include <cmath>

namespace vantr::walk {

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;

} // namespace

float wrap_angle(float angle)
{
    return math::wrap_to_range(angle, 0, kTwoPi);
}

float angle_of(const math::Vector2<float>& v)
{
    return std::atan2(v.y, v.x);
}

bool positive_turn(float from, float to)
{
    const float delta = to - from;
    // A difference above π means the shorter way crosses zero, so the sign is reversed: from 6.0
    // to 0.2 the difference is -5.8, yet the turn is positive.
    return (delta >= 0) != (std::fabs(delta) > kPi);
}

WalkPerson::WalkPerson() : m_vision(*this) {}

WalkPerson::~WalkPerson() = default;

void WalkPerson::set_game(Walk& game)
{
    m_game = &game;
    // Must follow the assignment, because the derived resets read their settings through game().
    reset();
}

Walk* WalkPerson::game() const
{
    // The pointer is null until set_game is called, so callers test the result.
    VANTR_EXPECT(m_game);
    return m_game;
}

void WalkPerson::place(const math::Point2<float>& point, float angle)
{
    m_position = point;
    // Targets equal to the current values, with no rotation speed, leave update nothing to do.
    m_destination = point;
    m_angle = wrap_angle(angle);
    m_target_angle = m_angle;
    m_rotation_speed = 0;
}

void WalkPerson::set_angle(float angle)
{
    m_angle = wrap_angle(angle);
}

void WalkPerson::turn_to(float angle, float speed)
{
    m_target_angle = wrap_angle(angle);
    m_rotation_speed = speed;
}

void WalkPerson::update(float seconds)
{
    ProfileScope scope("WalkPerson::update()");
    if (m_position != m_destination) {
        const math::Vector2<float> v = m_destination - m_position;
        const float d = math::length(v);
        const float step = m_speed.speed_max_abs * seconds;
        // The last step lands on the destination itself, as overshooting would keep the two
        // positions unequal. At speed 100 and 0.02 seconds the step is 2, so a distance of 50 is
        // covered by 0.04 of v.
        const math::Point2<float> wanted = d <= step ? m_destination : m_position + v * (step / d);
        if (Walk* walk = game()) {
            const auto picture = image();
            // The destination stays as it was, so a person held short of it tries again in the
            // next update.
            m_position = walk->collisions().position_dst(picture.get(), m_position, wanted);
        }
    }
    if (m_angle != m_target_angle) {
        const float a = wrap_angle(m_angle);
        const float t = wrap_angle(m_target_angle);
        const bool positive = positive_turn(a, t);
        float remaining = std::fabs(a - t);
        // From 6.0 to 0.2 the plain difference is 5.8, but the way through zero is only about
        // 0.48.
        if (remaining > kPi)
            remaining = kTwoPi - remaining;
        const float step = m_rotation_speed * seconds;
        if (step < remaining)
            m_angle = wrap_angle(positive ? a + step : a - step);
        else
            m_angle = m_target_angle;
    }
}

void WalkPerson::draw(Vorn::Graphics& graphics)
{
    if (const auto picture = image())
        graphics.DrawImageF(*picture, m_position.x - float(picture->GetWidth()) / 2,
                            m_position.y - float(picture->GetHeight()) / 2);
}

} // namespace vantr::walk
