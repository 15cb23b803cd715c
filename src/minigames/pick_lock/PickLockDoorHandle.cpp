/*
 * Moves the door handle by sliding a frame number from one value to another and showing the frame
 * it falls on. on_success() and on_foul(), called when the key is judged, start a movement at once
 * and override a warning in progress, while update() starts warnings by itself by asking the key.
 * Each update advances the running movement, and its arrival brings the state back to idle, except
 * that a warning first runs its second half.
 */
#include "minigames/pick_lock/PickLockDoorHandle.h"

#include "minigames/pick_lock/PickLock.h"
#include "minigames/pick_lock/PickLockKey.h"
#include "minigames/pick_lock/PickLockSettings.h"

#include "framework/graphics/MemoryImage.h"
#include "vantr/Expect.h"
#include "lumora/Sounds.h"

#include <algorithm>

namespace vantr::pick_lock {

namespace {

const char* const kWarningSound = "data/sound/game/PickLock/lock_click_warning";

} // namespace

PickLockDoorHandle::PickLockDoorHandle(PickLock& owner) : m_owner(owner)
{
    const PickLockSettings& s = settings();
    const PickLockDoorHandleParams& params = s.door_handle_params;
    m_image = owner.image(s.door_handle_path());
    VANTR_EXPECT(m_image);
    // Without a picture the drawer stays empty and draws nothing.
    m_drawer.set_image(m_image.get());
    m_drawer.set_play_time(float(m_drawer.frame_count()));
    m_drawer.set_loop(false);
    m_drawer.set_hide_when_stopped(false);
    m_drawer.set_position(params.handle_position);
    m_drawer.play();
    show_frame(base_frame());
    // Each iteration clicks twice, once for turning and once for pushing. With 2 warning frames, 3
    // success frames and 4 iterations the last base frame is 8 * 3 + 2 = 26, so frames 0 to 26 are
    // needed, which is 27.
    if (!(settings().door_handle_params.warning_click_frames + 1 +
              settings().door_handle_params.success_click_frames * settings().pick_iterations.size() * 2 <=
          (unsigned int)m_drawer.frame_count()))
        expect_failed("settings().door_handle_params.warning_click_frames + 1 + "
                      "settings().door_handle_params.success_click_frames * settings().pick_iterations.size() * 2 "
                      "<= (UInt)m_drawer.frames()");
}

const PickLockSettings& PickLockDoorHandle::settings() const
{
    return m_owner.settings();
}

unsigned int PickLockDoorHandle::base_frame() const
{
    // The warning frames are added so that a warning can run down from the first base without
    // falling below frame 0.
    const PickLockDoorHandleParams& params = m_owner.settings().door_handle_params;
    return m_clicks * params.success_click_frames + params.warning_click_frames;
}

void PickLockDoorHandle::show_frame(unsigned int frame)
{
    m_drawer.set_time(float(std::min(frame, (unsigned int)std::max(m_drawer.frame_count(), 0))));
}

// The half frame makes the frame on show the whole part of the value.
void PickLockDoorHandle::move_frames(unsigned int from, unsigned int to,
                                     const game::logic::AcceleratedMoverSettings& movement)
{
    m_mover.start(float(from) + 0.5f, float(to) + 0.5f, movement);
}

void PickLockDoorHandle::on_success()
{
    m_state = success_click;
    // The start is read before the count goes up, since base_frame() depends on it.
    const unsigned int from = base_frame();
    ++m_clicks;
    move_frames(from, base_frame(), m_owner.settings().door_handle_params.success_click_movement);
}

void PickLockDoorHandle::on_foul()
{
    m_state = foul_movement;
    m_clicks = 0;
    const PickLockDoorHandleParams& params = m_owner.settings().door_handle_params;
    // Starts from the frame on show, which may lie between two bases, and ends on the base of zero
    // clicks.
    move_frames((unsigned int)std::max(m_drawer.current_frame(), 0), params.warning_click_frames,
                params.foul_movement_params);
}

bool PickLockDoorHandle::advance(float seconds)
{
    m_mover.update(seconds);
    m_drawer.set_time(m_mover.value());
    return m_mover.done();
}

void PickLockDoorHandle::update(float seconds)
{
    const PickLockSettings& s = m_owner.settings();
    const PickLockDoorHandleParams& params = s.door_handle_params;
    const PickLockKey& key = *m_owner.key();
    // Only a resting handle starts a warning, so a key that stays in the zone sets off a new one
    // after the last has ended.
    if (key.in_warning_zone() && m_state == idle) {
        m_state = warning_click;
        m_warning_phase = 0;
        move_frames(base_frame(), base_frame() - params.warning_click_frames, params.warning_click_movement_0);
        lumora::play_sound(kWarningSound);
    }
    switch (m_state) {
    case warning_click:
        // The further the key strays, the faster the wiggle.
        if (!advance((1.0f + key.warning_ratio()) * seconds))
            break;
        if (m_warning_phase == 0) {
            m_warning_phase = 1;
            move_frames(base_frame() - params.warning_click_frames, base_frame(), params.warning_click_movement_1);
        } else {
            // Idle is set before the callback, so the host finds the handle at rest.
            m_state = idle;
            show_frame(base_frame());
            if (s.on_warning_finished)
                s.on_warning_finished(key.action());
        }
        break;
    case success_click:
        if (advance(seconds)) {
            m_state = idle;
            if (s.on_success_finished)
                s.on_success_finished();
        }
        break;
    case foul_movement:
        if (advance(seconds))
            m_state = idle;
        break;
    case idle:
        break;
    }
}

void PickLockDoorHandle::draw(Vorn::Graphics& g)
{
    m_drawer.draw(&g);
}

} // namespace vantr::pick_lock
