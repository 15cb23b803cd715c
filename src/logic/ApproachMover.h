#pragma once

namespace vantr::game::logic {

// Moves a value the caller keeps towards a target the caller may change at
// every step: it accelerates up to a speed limit and brakes so as to stop on
// the target, never past it (the falling lines, the host's progress bar).
class ApproachMover
{
public:
    // `acceleration` carries the sign of the wanted direction; the braking
    // deceleration is the one that stops the full speed within
    // `braking_path`.
    void start(float initial_speed, float speed_limit, float acceleration, float braking_path);
    // Back to rest, with no acceleration or braking.
    void clear();
    // The value after `dt` seconds.
    float step(float dt, float value, float target);

    float speed() const { return m_speed; }
    float braking() const { return m_braking; }

private:
    bool must_brake(float dt, float value, float target) const;

    float m_speed = 0.0f;
    float m_speed_limit = 0.0f;
    float m_acceleration = 0.0f;
    float m_braking = 0.0f;
};

} // namespace vantr::game::logic
