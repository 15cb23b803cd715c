#pragma once

#include "minigames/common/PickLockPanelGame.h"
#include "vantr/Point3Math.h"
#include "vantr/Point2.h"
#include "lumora/gui/MiniGameBase.h"

#include <memory>
#include <string>

namespace Vorn {
class MemoryImage;
}

namespace vantr::pick_lock {

class PickLockDoorHandle;
class PickLockKey;
struct PickLockSettings;

// The pick-lock game: a key in a lock drawn in perspective is turned and
// pushed through a hidden sequence of positions; each success clicks the
// door handle a step forward. Complete once every iteration is passed and
// the handle has come to rest.
class PickLock : public lumora::MiniGameBase, public game::gui::PickLockPanelGame
{
public:
    PickLock();
    ~PickLock() override;

    // Fails for a record of another game and when the key does not load.
    void init(std::shared_ptr<lumora::MiniGameSettingsBase> settings) override;
    void reset() override;
    void draw(Vorn::Graphics* graphics) override;
    void on_select_press() override;
    void on_select_release() override;
    void on_context_press() override;
    void on_context_release() override;
    bool is_complete() override;
    void on_update(float seconds) override;

    // The developer panel's tilt of the lock plane.
    math::Float3 plane_normal() const override;
    void set_plane_normal(const math::Float3& normal) override;
    math::Float3 plane_side() const override;
    math::Float3 plane_up() const override;

    math::Point2<int> cursor_position() const;
    PickLockSettings& settings() const;
    std::shared_ptr<PickLockKey> key() const;
    std::shared_ptr<PickLockDoorHandle> door_handle() const;
    // Loaded once per path; a path that does not load stays empty.
    std::shared_ptr<Vorn::MemoryImage> image(const std::string& path);
    // The success sound and the handle's click forward.
    void on_success_click();
    // The handle runs back to its first position.
    void on_foul();

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

} // namespace vantr::pick_lock
