#pragma once

#include "minigames/pipe/PipeElementType.h"

#include "vantr/Point2.h"
#include "lumora/gui/AnimationSpot.h"

#include <array>
#include <memory>

namespace Vorn {
class Graphics;
class MemoryImage;
}

namespace vantr::pipe {

class PipeConnection;

// One cell's piece. A turn lifts it, plays a quarter-turn sheet per turn
// (the first and every queued one) and sets it down again; only a resting
// piece carries water. Orientation counts quarter turns clockwise.
class PipeElement
{
public:
    enum State
    {
        state_resting,
        state_lifting,
        state_turning,
        state_lowering
    };
    static constexpr int kClockwise = 0;
    static constexpr int kCounterClockwise = 1;
    static constexpr int kMaxQueuedTurns = 3;

    // `situation` negative: turnable, starting at a random orientation.
    PipeElement(PipeConnection& game, const math::Point2<int>& cell, const PipeElementType& type, int situation);
    ~PipeElement();
    PipeElement(const PipeElement&) = delete;
    PipeElement& operator=(const PipeElement&) = delete;

    // A press of the left (clockwise) or right button on this piece.
    void turn(int direction);
    void update(float dt);
    void draw(Vorn::Graphics& graphics);

    // The catalogue side `side` after the piece's turns.
    int turned(int side) const;
    const PipeElementType& type() const { return m_type; }
    const math::Point2<int>& cell() const { return m_cell; }
    bool turnable() const { return m_turnable; }
    int orientation() const { return m_orientation; }
    void set_orientation(int orientation) { m_orientation = orientation; }
    State state() const { return m_state; }
    bool resting() const { return m_state == state_resting; }
    int queued_turns() const { return m_queued_turns; }
    float light() const { return m_light; }
    // The lift's lower end: the up picture drawn as large as the down one.
    float lift_min() const { return 1.0f / m_lift_ratio; }
    float lift() const { return m_lift; }

private:
    void update_motion(float dt);
    void start_turning_sheet();
    // The down picture at the orientation, lit as far as water lights it.
    void draw_lying(Vorn::Graphics& graphics, int orientation);
    math::Point2<float> cell_centre() const;

    PipeConnection& m_game;
    math::Point2<int> m_cell;
    PipeElementType m_type;
    bool m_turnable;
    std::array<std::shared_ptr<Vorn::MemoryImage>, 4> m_sheets;
    std::shared_ptr<Vorn::MemoryImage> m_down;
    std::shared_ptr<Vorn::MemoryImage> m_up;
    std::shared_ptr<Vorn::MemoryImage> m_lit;
    std::array<lumora::AnimationSpot, 4> m_turning_spots;
    lumora::AnimationSpot m_lift_spot;
    // sqrt(up cel area / down cel area); 1 without either picture.
    float m_lift_ratio = 1.0f;
    int m_orientation = 0;
    State m_state = state_resting;
    float m_lift = 1.0f;
    int m_queued_turns = 0;
    int m_direction = kClockwise;
    float m_light = 0.0f;
};

} // namespace vantr::pipe
