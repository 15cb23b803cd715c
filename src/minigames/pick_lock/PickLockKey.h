#pragma once

#include "minigames/pick_lock/PickLockAction.h"

#include "logic/AcceleratedMover.h"
#include "vantr/Point2.h"
#include "vantr/Segment.h"
#include "lumora/gui/TextSpot.h"

#include <memory>

namespace Vorn {
class Graphics;
class MemoryImage;
}

namespace vantr::pick_lock {

class PickLock;

// The key sticking out of the keyhole. Held, it points from the keyhole
// along the pointer's direction and is pushed in as the pointer comes
// nearer. Each iteration it must be turned to the iteration's angle while
// its depth stays near its mark, then pushed to the iteration's depth while
// its angle stays put; straying past a foul threshold sends it back to its
// start and the sequence starts again.
class PickLockKey
{
public:
    using Action = PickLockAction;
    enum State
    {
        idle = 0,
        held = 1,
        returning = 2,
    };

    // Fails with "Could not load: " and the path when the key's picture,
    // which must be a memory image for its shadow, does not load.
    explicit PickLockKey(PickLock& owner);

    // Back to the start angle and depth, at the first iteration.
    void reset();
    void press();
    void release();
    void update(float seconds);
    void draw(Vorn::Graphics& g);

    bool in_warning_zone() const;
    // How far into the warning zone, as a share of its width; 0 outside.
    float warning_ratio() const;
    Action action() const { return m_action; }
    unsigned int iteration() const { return m_iteration; }
    State state() const { return m_state; }
    double angle() const { return m_angle; }
    float depth() const { return m_depth; }

    // From the keyhole to the tip: the part of the key outside the lock.
    math::Segment segment() const;
    float target_angle() const;
    float target_depth() const;
    bool can_catch() const;

private:
    PickLock& m_owner;
    State m_state = idle;
    std::shared_ptr<Vorn::MemoryImage> m_image;
    std::shared_ptr<Vorn::MemoryImage> m_shadow_image;
    double m_angle = 0;
    float m_depth = 0;
    math::Point2<float> m_grab_offset;
    float m_depth_reference = 0;
    unsigned int m_iteration = 0;
    Action m_action = action_rotation;
    game::logic::AcceleratedMover m_angle_mover;
    game::logic::AcceleratedMover m_depth_mover;
    lumora::TextSpot m_hint_text;
    std::shared_ptr<Vorn::MemoryImage> m_action_hint_image;

    float key_length() const;
    void follow_cursor();
    void apply_iteration_rules();
    void succeed(Action next);
    void start_foul();
    void update_action_hint();
    void notify_action() const;
    // The deviation the warning zone watches, with its two thresholds.
    struct Watched
    {
        double deviation;
        float warning;
        float foul;
    };
    Watched watched() const;
    void draw_shadow(Vorn::Graphics& g) const;
    void draw_overlay(Vorn::Graphics& g) const;
};

} // namespace vantr::pick_lock
