/*
 * Turns a person by a relative angle at the speed that fills the given time.
 */
#include "minigames/walk/PersonActionRotation.h"

#include "minigames/walk/WalkPerson.h"

#include "vantr/Expect.h"

#include <cmath>
#include <limits>

namespace vantr::walk {

PersonActionRotation::PersonActionRotation(WalkPerson& person, const WalkEnemyPath::Rotation& rotation)
    : PersonAction(person), m_rotation(rotation)
{
}

void PersonActionRotation::start()
{
    VANTR_EXPECT(m_rotation.dtime > 0);
    // A dangle of -90 over a dtime of 2 gives speed 45; the sign counts only in the target angle
    // below.
    const float speed = m_rotation.dtime > 0 ? std::fabs(m_rotation.dangle) / m_rotation.dtime
                                             : std::numeric_limits<float>::infinity();
    m_person->turn_to(m_person->angle() + m_rotation.dangle, speed);
}

bool PersonActionRotation::finished() const
{
    return m_person->angle() == m_person->target_angle();
}

} // namespace vantr::walk
