#pragma once

#include "vantr/Point3.h"

namespace vantr::game::gui {

// The plane on which the pick-lock game draws its lock, as its developer
// panel tilts it; the pick-lock game implements it.
class PickLockPanelGame
{
public:
    virtual ~PickLockPanelGame() = default;

    virtual math::Point3<float> plane_normal() const = 0;
    virtual void set_plane_normal(const math::Point3<float>& normal) = 0;
    // The plane's two in-plane axis directions.
    virtual math::Point3<float> plane_side() const = 0;
    virtual math::Point3<float> plane_up() const = 0;
};

} // namespace vantr::game::gui
