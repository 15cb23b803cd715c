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
    if (!(time_to_stop > 0.0f))
        return false;
    const float steps = time_to_stop / dt;
    const float distance = std::fabs(m_speed * dt * steps - 0.5f * steps * (steps + 1.0f) * m_brake * dt * dt);
    return std::fabs(m_value - m_target) <= distance;
}

void BrakingMotion::update(float dt)
{
    if (m_done || dt == 0.0f)
        return;
    if (braking(dt)) {
        const float old = m_speed;
        m_speed -= dt * m_brake;
        if (math::sign(m_speed) != math::sign(old))
            m_speed = 0.0f;  // braking never turns the motion round
    } else {
        m_speed += dt * m_accel;
        if (std::fabs(m_speed) > m_speed_max)
            m_speed = float(math::sign(m_speed)) * m_speed_max;
    }
    float next = m_value + dt * m_speed;
    if (math::sign(m_value - m_target) != math::sign(next - m_target)) {
        next = m_target;
        m_done = true;
    }
    m_value = next;
}

} // namespace vantr::game::logic
