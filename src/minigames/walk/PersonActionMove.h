#pragma once

#include "minigames/walk/PersonAction.h"

#include "vantr/Point2.h"

namespace vantr::walk {

// Walking to a point, facing it; done once the person stands exactly there.
class PersonActionMove : public PersonAction
{
public:
    PersonActionMove(WalkPerson& person, const math::Point2<float>& point);

    void start() override;
    bool finished() const override;

private:
    math::Point2<float> m_point;
};

} // namespace vantr::walk
