/*
 * Sends a person to a point and turns them toward it as they set off.
 */
#include "minigames/walk/PersonActionMove.h"

#include "minigames/walk/WalkPerson.h"

namespace vantr::walk {

PersonActionMove::PersonActionMove(WalkPerson& person, const math::Point2<float>& point)
    : PersonAction(person), m_point(point)
{
}

void PersonActionMove::start()
{
    m_person->set_destination(m_point);
    // The angle is taken once, from where the person stands now.
    m_person->turn_to(angle_of(m_point - m_person->position()), m_person->speed().rotation_speed_abs);
}

bool PersonActionMove::finished() const
{
    return m_person->position() == m_point;
}

} // namespace vantr::walk
