#pragma once

#include "minigames/pipe_move/TimedSpotList.h"

#include "vantr/Point2.h"

namespace Vorn {
class Graphics;
}

namespace vantr::pipe_move {

class PipeMove;

// An open joint of the tested pipe: spots of water start at random points
// of the joint and fly outwards, as many per second as the settings say.
class PipeLeak
{
public:
    // The joint's ends in picture coordinates and its outward direction.
    struct Place
    {
        math::Point2<int> start;
        math::Point2<int> end;
        math::Point2<int> direction;
    };

    PipeLeak(const Place& place, PipeMove& game);
    ~PipeLeak();

    void update(float seconds);
    void draw(Vorn::Graphics& graphics);

    const TimedSpotList& spots() const { return m_spots; }
    // Spots earned but not yet emitted.
    float emission() const { return m_emission; }

private:
    void emit();

    PipeMove& m_game;
    math::Point2<int> m_start;
    math::Point2<int> m_end;
    math::Point2<int> m_direction;
    TimedSpotList m_spots;
    float m_emission = 0;
};

} // namespace vantr::pipe_move
