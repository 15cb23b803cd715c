#pragma once

#include "logic/PlacePosition.h"
#include "vantr/Point2.h"

namespace vantr::game::gui {

class GameDesktop;

// Keeps an effect on its object's place while the scene scrolls: the point
// the effect started at, held at a fixed offset from the place's screen
// point.
class SceneFollow
{
public:
    SceneFollow(GameDesktop& desktop, const logic::PlacePosition& place, const math::Point2<float>& position);

    // The new position minus the last one.
    math::Vector2<float> step();
    const math::Point2<float>& position() const { return m_position; }

private:
    GameDesktop& m_desktop;
    logic::PlacePosition m_place;
    math::Vector2<float> m_offset;
    math::Point2<float> m_position;

    math::Point2<float> place_point() const;
};

} // namespace vantr::game::gui
