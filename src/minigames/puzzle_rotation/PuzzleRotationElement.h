#pragma once

#include "logic/AcceleratedMover.h"
#include "vantr/Point2.h"
#include "lumora/gui/AnimationSpot.h"

#include <memory>

namespace Vorn {
class Graphics;
class MemoryImage;
}

namespace vantr::puzzle_rotation {

class PuzzleRotation;

// The drawing angle of an orientation (quarter turns away from the right one).
float orientation_angle(int orientation);
// +1 for the left button (0), -1 for the right (1), 0 for anything else.
int direction_step(int direction);

// One tile of the board. A press lifts it (its larger "up" picture grows
// from the resting picture's size), turns it a quarter with an accelerated
// motion and lowers it again; only then does its orientation change, so the
// board cannot be solved while a tile moves. Without 3D drawing there is
// no lift: the lift and the lowering each end at their first update.
class PuzzleRotationElement
{
public:
    enum State
    {
        state_resting,
        state_lifting,
        state_turning,
        state_lowering
    };

    // Fails with "Could not load: " and the path when a picture is missing.
    PuzzleRotationElement(PuzzleRotation& owner, const math::Point2<int>& cell, int orientation, bool rotatable);
    ~PuzzleRotationElement();
    PuzzleRotationElement(const PuzzleRotationElement&) = delete;
    PuzzleRotationElement& operator=(const PuzzleRotationElement&) = delete;

    // Left and right button; a tile that is moving ignores both.
    void rotate_forward() { rotate(0); }
    void rotate_backward() { rotate(1); }
    void update(float seconds);
    void draw(Vorn::Graphics& graphics);

    math::Point2<float> centre() const;
    // How much larger (in length) the up picture is than the resting one.
    float size_ratio() const;
    // The up picture's scale that covers the resting picture's area.
    float low_scale() const { return 1.0f / size_ratio(); }
    bool is_rotatable() const { return m_rotatable; }
    int orientation() const { return m_orientation; }
    void set_orientation(int orientation) { m_orientation = orientation; }
    const math::Point2<int>& cell() const { return m_cell; }
    State state() const { return m_state; }
    float scale() const { return m_scale; }
    // The angle the tile is drawn at now.
    float angle() const;

private:
    void rotate(int direction);
    bool under_cursor() const;
    int turned_orientation() const;

    PuzzleRotation& m_owner;
    math::Point2<int> m_cell;
    bool m_rotatable;
    std::shared_ptr<Vorn::MemoryImage> m_image_down;
    std::shared_ptr<Vorn::MemoryImage> m_image_down_active;
    std::shared_ptr<Vorn::MemoryImage> m_image_up;
    lumora::AnimationSpot m_spot;
    int m_orientation;
    State m_state = state_resting;
    float m_scale = 0;
    int m_direction = 0;
    game::logic::AcceleratedMover m_mover;
};

} // namespace vantr::puzzle_rotation
