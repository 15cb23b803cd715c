/*
 * Moves a value to its target in discrete steps: start sets signed rates, then each update picks
 * braking or accelerating, derives the new speed and moves by it. The braking test sums the steps
 * actually taken, so it depends on dt.
 */
#include "logic/BrakingMotion.h"

#include "vantr/MathHelpers.h"

#include <cmath>

namespace vantr::game::logic {

void BrakingMotion::start(float from, float to, float accel_abs, float speed_max, float brake_abs)
{
    const float direction = float(math::sign(to - from));
    m_value = from;
    m_target = to;
    m_speed = 0.0f;
    m_accel = direction * accel_abs;
    m_brake = direction * brake_abs;
    m_speed_max = speed_max;
    m_done = from == to;
}

// Whether the distance left is within what the steps until standing still
// would cover, each taking brake * dt off the speed.
bool BrakingMotion::braking(float dt) const
{
    if (m_brake == 0.0f)
        return false;
    const float time_to_stop = (m_speed - 0.0f) / m_brake;
    // A standing value never brakes, so if it stops short of the target the next step accelerates
    // again.
    if (!(time_to_stop > 0.0f))
        return false;
    return std::fabs(m_value - m_target) <= std::fabs(braking_path(m_speed, m_brake, dt));
}

float braking_path(float speed, float brake, float dt)
{
    // Speed 10, brake 20 and dt 0.1 give 5 steps at speeds 8, 6, 4, 2 and 0, which cover 2: 5 - 3
    // in the formula.
    const float steps = speed / brake / dt;
    return speed * dt * steps - 0.5f * steps * (steps + 1.0f) * brake * dt * dt;
}

float next_speed(float speed, bool brake_now, float brake, float accel, float speed_max, float dt)
{
    if (brake_now) {
        const float braked = speed - dt * brake;
        return math::sign(braked) != math::sign(speed) ? 0.0f : braked;
    }
    const float faster = speed + dt * accel;
    return std::fabs(faster) > speed_max ? float(math::sign(faster)) * speed_max : faster;
}

void BrakingMotion::update(float dt)
{
    if (m_done || dt == 0.0f)
        return;
    m_speed = next_speed(m_speed, braking(dt), m_brake, m_accel, m_speed_max, dt);
    float next = m_value + dt * m_speed;
    // A change of side means the step would overshoot, so it ends exactly on the target.
    if (math::sign(m_value - m_target) != math::sign(next - m_target)) {
        next = m_target;
        m_done = true;
    }
    m_value = next;
}

} // namespace vantr::game::logic
