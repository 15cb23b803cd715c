#pragma once

#include "minigames/walk/Circle.h"
#include "minigames/walk/Obstacle.h"

namespace vantr::walk {

// A round end of a wall's capsule.
class ObstacleCircle : public Obstacle
{
public:
    explicit ObstacleCircle(const Circle& circle);

    const Circle& circle() const { return m_circle; }

    SlideResult slide(const PointF& contact, const PointF& target, float x) const override;
    BoxF box(float x) const override;

private:
    Circle m_circle;
};

} // namespace vantr::walk
