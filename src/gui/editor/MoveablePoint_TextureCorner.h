#pragma once

#include "gui/editor/MoveablePoint.h"

namespace vantr::game::logic {
class Game;
class Place;
}

namespace vantr::game::gui {

// Drags a corner (0 to 3) or an edge midpoint (4 to 7) of a place's object
// quad. An edge slides along itself; a corner first waits for a movement
// straight along one of its two edges, then stays locked to that edge and
// stretches it.
class MoveablePoint_TextureCorner : public MoveablePoint
{
public:
    // A movement locks a corner once its projection on an edge reaches
    // this square (about one pixel per pass).
    static constexpr float kLockSquare = 0.97f;

    MoveablePoint_TextureCorner(const logic::Game& game, logic::Place& place, unsigned index,
                                const math::Point2<float>& handle, const math::Point2<float>& cursor);

    // The corner's locked neighbour, -1 while none.
    int locked_neighbour() const { return m_locked; }

protected:
    void moved(const math::Point2<float>& point, const math::Vector2<float>& movement) override;

private:
    const logic::Game& m_game;
    logic::Place& m_place;
    unsigned m_index;
    int m_locked = -1;
};

} // namespace vantr::game::gui
