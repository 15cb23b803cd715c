#pragma once

#include "gui/editor/MoveablePoint.h"

namespace vantr::game::logic {
class Game;
class Place;
}

namespace vantr::game::gui {

// Drags a place's point: the handle is the place's screen point.
class MoveablePoint_Place : public MoveablePoint
{
public:
    MoveablePoint_Place(const logic::Game& game, logic::Place& place, const math::Point2<float>& cursor);

protected:
    void moved(const math::Point2<float>& point, const math::Vector2<float>& movement) override;

private:
    const logic::Game& m_game;
    logic::Place& m_place;
};

} // namespace vantr::game::gui
