/*
 * Moves a point along a curve by the distance travelled, building a new curve when the old one was
 * cleared or runs out. Changing the area only clears the curve; the next update() builds from the
 * new corners.
 */
#include "gui/level/SmoothMovement.h"

#include "vantr/ProfileScope.h"

namespace vantr::game::gui {

SmoothMovement::SmoothMovement(float minimum_step) : m_minimum_step(minimum_step) {}

void SmoothMovement::set_area(const Vector& corner0, const Vector& corner1, const Vector& corner2)
{
    m_area.set(corner0, corner1, corner2);
    m_path.clear();
}

void SmoothMovement::set_area(float left, float top, float right, float bottom)
{
    m_area.set_box(left, top, right, bottom);
    m_path.clear();
}

void SmoothMovement::set_speed_and_points(float speed, int points)
{
    m_speed = speed;
    m_points = points;
}

void SmoothMovement::update(float seconds)
{
    const ProfileScope scope("SmoothMovement::update()");
    // path_end() reads the last key, so the path must not be empty from here on.
    if (m_path.size() == 0)
        build_path();
    const float step = m_speed * seconds;
    // The rest of the old path is dropped: at 95 of 100 with a step of 10, a new path starts from
    // the current position and 10 are travelled on it.
    if (path_end() <= m_travelled + step && !m_stop_at_end)
        build_path();
    m_travelled += step;
    // Past the end the curve gives its last key: the motion stops exactly there.
    m_position = m_path.value(m_travelled);
}

// No method of the class clears the two flags, so a path rebuilt after set_area() still ends at
// the target.
void SmoothMovement::go_to(const Vector& target)
{
    m_target_set = true;
    m_target = target;
    m_points = 2;
    build_path();
    m_stop_at_end = true;
}

bool SmoothMovement::arrived() const
{
    return m_stop_at_end && (m_path.size() == 0 || m_travelled >= path_end());
}

void SmoothMovement::build_path()
{
    m_travelled = 0.0f;
    build_wander_path(m_path, m_position, m_points, m_minimum_step, [this](int index) {
        if (m_target_set && index == m_points - 1)
            return m_target;
        return m_area.random_point(0.0f, 0.0f);
    });
}

} // namespace vantr::game::gui
