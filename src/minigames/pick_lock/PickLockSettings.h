#pragma once

#include "minigames/pick_lock/PickLockAction.h"
#include "minigames/pick_lock/PickLockDoorHandleParams.h"
#include "minigames/pick_lock/PickLockPlane.h"

#include "logic/AcceleratedMoverSettings.h"
#include "vantr/Point2.h"
#include "lumora/TextFieldSettings.h"
#include "lumora/gui/MiniGameSettingsBase.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vantr::lumora {
class XmlAttributesReader;
}

namespace vantr::pick_lock {

// The pick-lock game's settings, read once from the mini-game catalogue
// under the game's id, with the host's callbacks. Absent keys read as 0 or
// empty; only the lock plane's and the hint text's keys are logged when
// missing. A number that does not convert fails with the conversion's
// message.
struct PickLockSettings : lumora::MiniGameSettingsBase
{
    using ActionCallback = std::function<void(PickLockAction)>;

    PickLockSettings(const lumora::XmlAttributesReader& document, const std::string& prefix,
                     std::function<math::Point2<int>()> cursor_position, ActionCallback on_action_changed,
                     ActionCallback on_warning_finished, std::function<void()> on_success_finished,
                     std::function<void()> on_foul_finished);

    std::string background_path() const { return graphics_dir + "/background"; }
    std::string background_1_path() const { return graphics_dir + "/background_1"; }
    std::string key_path() const { return graphics_dir + "/key"; }
    std::string door_handle_path() const { return graphics_dir + "/door_handle"; }
    std::string hint_image_path(PickLockAction action) const
    {
        return graphics_dir + "/" + action_name(action) + "_hint";
    }
    std::string hint_text_key(PickLockAction action) const { return lang_xml_path + "/" + action_name(action); }

    std::function<math::Point2<int>()> cursor_position;
    ActionCallback on_action_changed;
    ActionCallback on_warning_finished;
    std::function<void()> on_success_finished;
    std::function<void()> on_foul_finished;
    std::string graphics_dir;
    std::string lang_xml_path;
    math::Point2<float> keyhole_pos;
    // Top-left of the lock's front, which covers the key's inner part.
    math::Point2<int> background_1_pos;
    // Each iteration: the absolute angle to turn to (radians), then how much
    // further to push (pixels).
    std::vector<std::pair<float, float>> pick_iterations;
    float key_angle_initial = 0;
    float key_depth_initial = 0;
    float angle_valid_threshold = 0;
    float angle_warning_threshold = 0;
    float angle_foul_threshold = 0;
    float depth_valid_threshold = 0;
    float depth_warning_threshold = 0;
    float depth_foul_threshold = 0;
    // The key's allowed angles, from x round to y; may pass through 0.
    math::Point2<float> key_angle_interval;
    float key_catch_dist = 0;
    game::logic::AcceleratedMoverSettings foul_angle_return_params;
    game::logic::AcceleratedMoverSettings foul_depth_return_params;
    PickLockDoorHandleParams door_handle_params;
    math::Point2<int> action_hint_image_pos;
    lumora::TextFieldSettings action_hint_text;
    PickLockPlane pick_lock_plane;
};

} // namespace vantr::pick_lock
