#pragma once

#include "gui/level/BasicGameRenderer.h"
#include "vantr/Point2.h"

namespace vantr::game::gui {

// A ghost foul on the scene. While one lives the scene takes no clicks; a
// click on it costs the ghost some of its life and tells the desktop of
// the hit.
class GhostRenderer : public BasicGameRenderer
{
public:
    // Appeared and with life left.
    virtual bool alive() const = 0;
    // The click at `point` (screen pixels) is tested against the ghost.
    virtual void test_click(const math::Point2<int>& point) = 0;
};

} // namespace vantr::game::gui
