#pragma once

#include "minigames/board_recovery/LineBrushEffect.h"

#include "vantr/Point2.h"

#include <array>
#include <memory>
#include <string>

namespace Vorn {
class Graphics;
}

namespace vantr::board_recovery {

class BoardRecovery;

// One broken line of the board: pressed on one of its two ends and dragged,
// button held, along its trace to the other end, it is restored. A stroke
// that strays or a release on the way throws the stroke away.
class BoardRecoveryLine
{
public:
    enum State
    {
        state_idle,
        state_process,
        state_complete
    };

    // One of the line's two ends: where a stroke starts or ends.
    class End
    {
    public:
        End(BoardRecoveryLine& line, int index);
        const math::Point2<int>& position() const;
        // The end's "-normal" picture at its position: left and top edges
        // inside, right and bottom outside; empty without the picture.
        bool contains(const math::Point2<int>& point) const;
        void draw(Vorn::Graphics& graphics, const std::string& look) const;

    private:
        BoardRecoveryLine& m_line;
        int m_index;
    };

    // Needs the line's picture to be loadable (see BoardRecovery::init).
    BoardRecoveryLine(BoardRecovery& owner, int index);
    ~BoardRecoveryLine();
    BoardRecoveryLine(const BoardRecoveryLine&) = delete;
    BoardRecoveryLine& operator=(const BoardRecoveryLine&) = delete;

    void on_lbutton_press();
    void on_lbutton_release();
    void update(float seconds);
    void draw(Vorn::Graphics& graphics);

    State state() const { return m_state; }
    int index() const { return m_index; }
    int active_end() const { return m_active_end; }
    const End& end(int index) const { return *m_ends[std::size_t(index)]; }
    const LineBrushEffect& brush() const { return m_brush_effect; }
    BoardRecovery& owner() const { return m_owner; }

private:
    std::string end_look(int end) const;

    BoardRecovery& m_owner;
    int m_index;
    State m_state = state_idle;
    std::array<std::shared_ptr<End>, 2> m_ends;
    int m_active_end = 0;
    LineBrushEffect m_brush_effect;
    float m_brush_size;
    float m_brush_strength = 255.0f;
    float m_brush_soft_edge = 0.0f;
};

} // namespace vantr::board_recovery
