#pragma once

#include "minigames/walk/PersonAction.h"
#include "minigames/walk/WalkEnemyPath.h"

namespace vantr::walk {

// A turn by an angle over a time; done once the facing reaches its target.
class PersonActionRotation : public PersonAction
{
public:
    PersonActionRotation(WalkPerson& person, const WalkEnemyPath::Rotation& rotation);

    // A turn without time jumps to its end in the next frame.
    void start() override;
    bool finished() const override;

private:
    WalkEnemyPath::Rotation m_rotation;
};

} // namespace vantr::walk
