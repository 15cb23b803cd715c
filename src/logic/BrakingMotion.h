#pragma once

namespace vantr::game::logic {

// A value moving towards a target: it accelerates, runs at most at the
// maximum speed and brakes so as to stop on the target, never past it.
class BrakingMotion
{
public:
    void start(float from, float to, float accel_abs, float speed_max, float brake_abs);
    // One step of `dt` seconds.
    void update(float dt);

    float value() const { return m_value; }
    bool done() const { return m_done; }

protected:
    float m_value = 0.0f;
    float m_target = 0.0f;
    float m_speed = 0.0f;
    float m_accel = 0.0f;  // signed towards the target
    float m_brake = 0.0f;  // signed towards the target
    float m_speed_max = 0.0f;
    bool m_done = false;

private:
    bool braking(float dt) const;
};

// What a motion at `speed` still covers when it brakes by `brake` per second
// in steps of `dt` until it stands (signed as the motion; `speed / brake`
// must not be negative).
float braking_path(float speed, float brake, float dt);
// The speed after a step of `dt`: braked (stopping rather than turning
// round) or accelerated up to the speed limit.
float next_speed(float speed, bool brake_now, float brake, float accel, float speed_max, float dt);

} // namespace vantr::game::logic
