/*
 * Runs the lock game by passing the host's calls on to a key and a door handle, which reach their
 * settings, each other and a shared picture cache through this object. Each update moves the key
 * first; what it reports through on_success_click() or on_foul() sets the handle moving. init()
 * has to come before play, since key, handle and settings do not exist until then, and reset()
 * lets go of the settings alone, after which drawing and updating do nothing.
 */
#include "minigames/pick_lock/PickLock.h"

#include "minigames/common/PictureCache.h"
#include "minigames/pick_lock/PickLockDoorHandle.h"
#include "minigames/pick_lock/PickLockKey.h"
#include "minigames/pick_lock/PickLockSettings.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "vantr/ProfileScope.h"
#include "vantr/Throw.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/Sounds.h"

namespace vantr::pick_lock {

namespace {

const lumora::ConfigValueReadOnly<bool> g_cheating("debug/@cheating", false);

// Single slashes, unlike the other mini-games' sound names.
const char* const kSuccessSound = "data/sound/game/PickLock/success_lock_click";

} // namespace

struct PickLock::Impl
{
    minigames::PictureCache images;
    std::shared_ptr<PickLockSettings> settings;
    std::shared_ptr<PickLockKey> key;
    std::shared_ptr<PickLockDoorHandle> door_handle;
};

PickLock::PickLock() : m(std::make_unique<Impl>()) {}

// The key and the handle go before the settings they read.
PickLock::~PickLock()
{
    m->door_handle.reset();
    m->key.reset();
}

void PickLock::init(std::shared_ptr<lumora::MiniGameSettingsBase> settings)
{
    // Dropping the old settings first means a record of the wrong type leaves the game without
    // any, so draw() and on_update() return early.
    reset();
    auto own = std::dynamic_pointer_cast<PickLockSettings>(settings);
    if (!own)
        VANTR_THROW_RUNTIME_ERROR("The pick-lock game was given the settings of another game");
    m->settings = std::move(own);
    // The key's reset announces its first action before the handle exists.
    m->door_handle.reset();
    // Both constructors read settings() through this object, so m->settings has to be set by now.
    m->key = std::make_shared<PickLockKey>(*this);
    m->door_handle = std::make_shared<PickLockDoorHandle>(*this);
}

void PickLock::reset()
{
    m->settings.reset();
}

void PickLock::draw(Vorn::Graphics* graphics)
{
    if (!m->key || !m->settings)
        return;
    Vorn::Graphics& g = *graphics;
    const PickLockSettings& s = settings();
    if (const auto background = image(s.background_path()))
        g.DrawImage(*background, 0, 0);
    // Painted back to front: the second picture comes after the key and so covers the part of it
    // that it overlaps.
    m->door_handle->draw(g);
    m->key->draw(g);
    if (const auto front = image(s.background_1_path()))
        g.DrawImage(*front, s.background_1_pos.x, s.background_1_pos.y);
    if (g_cheating.value())
        s.pick_lock_plane.draw_debug(g);
}

void PickLock::on_select_press()
{
    if (m->key && m->settings)
        m->key->press();
}

void PickLock::on_select_release()
{
    if (m->key)
        m->key->release();
}

void PickLock::on_context_press() {}

void PickLock::on_context_release() {}

bool PickLock::is_complete()
{
    // The last push raises iteration() to the list's size, but the handle's click is still running
    // then, so completion waits for it to end; an empty list needs only a resting handle.
    return m->key && m->settings && m->key->iteration() >= m->settings->pick_iterations.size() &&
           !m->door_handle->is_busy();
}

void PickLock::on_update(float seconds)
{
    ProfileScope scope("PickLock::on_update()");
    if (!m->key || !m->settings)
        return;
    // The key goes first so that a success, foul or warning from this step already moves the
    // handle in the same step.
    m->key->update(seconds);
    m->door_handle->update(seconds);
}

math::Float3 PickLock::plane_normal() const
{
    return settings().pick_lock_plane.normal();
}

void PickLock::set_plane_normal(const math::Float3& normal)
{
    settings().pick_lock_plane.normal() = normal;
}

math::Float3 PickLock::plane_side() const
{
    return settings().pick_lock_plane.side();
}

math::Float3 PickLock::plane_up() const
{
    return settings().pick_lock_plane.up();
}

math::Point2<int> PickLock::cursor_position() const
{
    return m->settings && m->settings->cursor_position ? m->settings->cursor_position() : math::Point2<int>{};
}

PickLockSettings& PickLock::settings() const
{
    return *m->settings;
}

std::shared_ptr<PickLockKey> PickLock::key() const
{
    return m->key;
}

std::shared_ptr<PickLockDoorHandle> PickLock::door_handle() const
{
    return m->door_handle;
}

std::shared_ptr<Vorn::MemoryImage> PickLock::image(const std::string& path)
{
    return m->images.get(path);
}

void PickLock::on_success_click()
{
    lumora::play_sound(kSuccessSound);
    if (m->door_handle)
        m->door_handle->on_success();
}

void PickLock::on_foul()
{
    if (m->door_handle)
        m->door_handle->on_foul();
}

} // namespace vantr::pick_lock
