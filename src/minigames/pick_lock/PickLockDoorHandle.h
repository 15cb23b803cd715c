#pragma once

#include "logic/AcceleratedMover.h"
#include "lumora/gui/AnimationSpot.h"

#include <memory>

namespace Vorn {
class Graphics;
class MemoryImage;
}

namespace vantr::pick_lock {

class PickLock;
struct PickLockSettings;

// The door handle, an animation used as a frame selector (each frame lasts
// one second, a frame is shown by setting the time). It rests on the base
// frame of its success clicks; a warning click wiggles down and back, a
// success click moves on to the next base frame, a foul runs back to the
// first one.
class PickLockDoorHandle
{
public:
    enum State
    {
        idle = 0,
        warning_click = 1,
        success_click = 2,
        foul_movement = 3,
    };

    explicit PickLockDoorHandle(PickLock& owner);

    void update(float seconds);
    void draw(Vorn::Graphics& g);
    void on_success();
    void on_foul();
    bool is_busy() const { return m_state != idle; }

    State state() const { return m_state; }
    unsigned int clicks() const { return m_clicks; }
    int warning_phase() const { return m_warning_phase; }
    int current_frame() const { return m_drawer.current_frame(); }
    unsigned int base_frame() const;

private:
    PickLock& m_owner;
    State m_state = idle;
    std::shared_ptr<Vorn::MemoryImage> m_image;
    lumora::AnimationSpot m_drawer;
    game::logic::AcceleratedMover m_mover;
    int m_warning_phase = -1;
    unsigned int m_clicks = 0;

    const PickLockSettings& settings() const;
    void show_frame(unsigned int frame);
    void move_frames(unsigned int from, unsigned int to, const game::logic::AcceleratedMoverSettings& movement);
    // Advances the running movement; true when it has arrived.
    bool advance(float seconds);
};

} // namespace vantr::pick_lock
