#pragma once

#include "vantr/Box2.h"
#include "vantr/Dimensions2.h"
#include "vantr/Point2.h"

#include <memory>
#include <vector>

namespace Vorn {
class Graphics;
}

namespace vantr::game::gui {

class GameDesktop;
class Ghost;

// The ghost meter of the panel ("menu/game/interface/fouls"): as many small
// ghosts float in its parallelogram as the player may still set off as
// fouls, hurrying while the bad-click meter is up. A ghost foul takes the
// last one into the scene. Without "speed_average" under its "/ghost" the
// skin has no meter and the panel does nothing.
class FoulsPanel
{
public:
    explicit FoulsPanel(GameDesktop& desktop);
    ~FoulsPanel();

    // Updates by `dt` and draws.
    void draw(Vorn::Graphics& graphics, float dt);
    // The last ghost, which leaves the meter; null (logged) without one.
    std::shared_ptr<Ghost> take_ghost();
    // Empty when inactive.
    math::Box2<int> rect() const;
    bool active() const { return m_active; }
    const std::vector<std::shared_ptr<Ghost>>& ghosts() const { return m_ghosts; }

private:
    void add_ghost();

    GameDesktop& m_desktop;
    bool m_active;
    math::Point2<int> m_position;
    math::Dimensions2<int> m_dimensions;
    math::Point2<float> m_p0, m_p1, m_p2;
    std::vector<std::shared_ptr<Ghost>> m_ghosts;
    float m_speed_average = 0.0f;
    float m_scale_time = 0.0f;
    float m_wait_time_min = 0.0f;
    float m_wait_time_max = 0.0f;
};

} // namespace vantr::game::gui
