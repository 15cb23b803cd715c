#pragma once

#include "gui/level/WanderArea.h"
#include "gui/level/WanderPath.h"

namespace vantr::game::gui {

// A point wandering through an area along smooth random paths at a steady
// speed, or flying to a target and stopping there (the fairy's motion).
class SmoothMovement
{
public:
    using Vector = math::Vector2<float>;

    // Path parameters are sampled no finer than `minimum_step` pixels.
    explicit SmoothMovement(float minimum_step);

    // The area's corner 3 follows from the other three; the next update
    // starts a new path from the current position.
    void set_area(const Vector& corner0, const Vector& corner1, const Vector& corner2);
    void set_area(float left, float top, float right, float bottom);
    void set_position(const Vector& position) { m_position = position; }
    void set_speed(float speed) { m_speed = speed; }
    void set_speed_and_points(float speed, int points);

    void update(float seconds);
    // Straight from the current position to the target, stopping there.
    void go_to(const Vector& target);
    bool arrived() const;

    const Vector& position() const { return m_position; }
    const WanderCurve& path() const { return m_path; }

private:
    void build_path();
    float path_end() const { return m_path.keys().back().time; }

    WanderArea m_area;
    Vector m_position;
    float m_speed = 0.0f;
    WanderCurve m_path;
    float m_travelled = 0.0f;
    int m_points = 2;
    bool m_stop_at_end = false;
    float m_minimum_step;
    bool m_target_set = false;
    Vector m_target;
};

} // namespace vantr::game::gui
