#include "logic/ApproachMover.h"

#include "logic/BrakingMotion.h"

#include "vantr/MathHelpers.h"

#include <cmath>

namespace vantr::game::logic {

void ApproachMover::start(float initial_speed, float speed_limit, float acceleration, float braking_path)
{
    m_speed = initial_speed;
    m_speed_limit = speed_limit;
    m_acceleration = acceleration;
    // A braking path of 0 would ask for an endless deceleration: the mover
    // then runs onto the target at speed and stops there.
    m_braking = braking_path > 0.0f
                    ? speed_limit * speed_limit * float(math::sign(acceleration)) / (braking_path * 2.0f)
                    : 0.0f;
}

void ApproachMover::clear()
{
    *this = ApproachMover();
}

// Whether the distance left is within what the steps until standing still
// would cover, each taking braking * dt off the speed. Without braking or
// without time there is nothing to test.
bool ApproachMover::must_brake(float dt, float value, float target) const
{
    if (m_braking == 0.0f || dt == 0.0f)
        return false;
    const float time_to_stop = m_speed / m_braking;
    if (!(time_to_stop >= 0.0f))
        return false;
    return std::fabs(value - target) <= std::fabs(braking_path(m_speed, m_braking, dt));
}

float ApproachMover::step(float dt, float value, float target)
{
    m_speed = next_speed(m_speed, must_brake(dt, value, target), m_braking, m_acceleration, m_speed_limit, dt);
    float next = m_speed * dt + value;
    if (math::sign(value - target) != math::sign(next - target))
        next = target;
    if (m_speed == 0.0f)
        next = target;  // a stopped mover settles where it was sent
    return next;
}

} // namespace vantr::game::logic
