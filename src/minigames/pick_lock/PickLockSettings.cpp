/*
 * Fills the pick-lock game's settings from an attribute document, with each key built from the
 * caller's prefix and a fixed path. The constructor takes over the callbacks first, then reads
 * single values, movement groups and the lock plane, and ends with the numbered list of
 * iterations. Reading happens just once, in the constructor, and the plane's origin depends on a
 * value read before it.
 */
#include "minigames/pick_lock/PickLockSettings.h"

#include "vantr/Expect.h"
#include "lumora/SettingValues.h"
#include "lumora/ValueParsers.h"
#include "lumora/XmlAttributesReader.h"

namespace vantr::pick_lock {

namespace {

using game::logic::read_accelerated_mover_settings;

// For positions in whole pixels; the keyhole and the angle interval are read as floats instead.
math::Point2<int> point_int(const lumora::XmlAttributesReader& d, const std::string& key)
{
    return math::point2i_from_str(lumora::setting_str(d, key));
}

} // namespace

// Each movement has its own child element under p, while the position and the two frame counts are
// attributes of p itself.
PickLockDoorHandleParams read_door_handle_params(const lumora::XmlAttributesReader& d, const std::string& p)
{
    PickLockDoorHandleParams params;
    params.handle_position = point_int(d, p + "/@position");
    params.success_click_frames = lumora::setting_uint(d, p + "/@success_click_frames");
    params.warning_click_frames = lumora::setting_uint(d, p + "/@warning_click_frames");
    params.warning_click_movement_0 = read_accelerated_mover_settings(d, p + "/warning_click_movement_0");
    params.warning_click_movement_1 = read_accelerated_mover_settings(d, p + "/warning_click_movement_1");
    params.success_click_movement = read_accelerated_mover_settings(d, p + "/success_click_movement");
    params.foul_movement_params = read_accelerated_mover_settings(d, p + "/foul_movement_params");
    return params;
}

PickLockSettings::PickLockSettings(const lumora::XmlAttributesReader& d, const std::string& p,
                                   std::function<math::Point2<int>()> cursor_position_,
                                   ActionCallback on_action_changed_, ActionCallback on_warning_finished_,
                                   std::function<void()> on_success_finished_,
                                   std::function<void()> on_foul_finished_)
    : cursor_position(std::move(cursor_position_)),
      on_action_changed(std::move(on_action_changed_)),
      on_warning_finished(std::move(on_warning_finished_)),
      on_success_finished(std::move(on_success_finished_)),
      on_foul_finished(std::move(on_foul_finished_))
{
    graphics_dir = lumora::setting_str(d, p + "/@graphics_dir");
    lang_xml_path = lumora::setting_str(d, p + "/@lang_xml_path");
    keyhole_pos = math::point2f_from_str(lumora::setting_str(d, p + "/@keyhole_pos"));
    key_angle_initial = lumora::setting_float(d, p + "/@key_angle_initial");
    key_depth_initial = lumora::setting_float(d, p + "/@key_depth_initial");
    key_angle_interval = math::point2f_from_str(lumora::setting_str(d, p + "/@key_angle_interval"));
    key_catch_dist = lumora::setting_float(d, p + "/@key_catch_dist");
    background_1_pos = point_int(d, p + "/@background_1_pos");
    // The two return movements sit under "/key", although the key's start angle, start depth and
    // catch distance are attributes of the prefix itself.
    foul_angle_return_params = read_accelerated_mover_settings(d, p + "/key/foul_angle_return_params");
    foul_depth_return_params = read_accelerated_mover_settings(d, p + "/key/foul_depth_return_params");
    door_handle_params = read_door_handle_params(d, p + "/door_handle");
    action_hint_image_pos = point_int(d, p + "/action_hint/image/@position");
    action_hint_text.read(d, p + "/action_hint/text");
    pick_lock_plane.read(d, p + "/pick_lock_plane");
    // Needs keyhole_pos, read above. The plane's read() does not touch the origin, so without this
    // call the plane would not pass through the keyhole.
    pick_lock_plane.set_origin(keyhole_pos);

    const std::string t = p + "/PickIterations";
    angle_valid_threshold = lumora::setting_float(d, t + "/@angle_valid_threshold");
    angle_warning_threshold = lumora::setting_float(d, t + "/@angle_warning_threshold");
    angle_foul_threshold = lumora::setting_float(d, t + "/@angle_foul_threshold");
    depth_valid_threshold = lumora::setting_float(d, t + "/@depth_valid_threshold");
    depth_warning_threshold = lumora::setting_float(d, t + "/@depth_warning_threshold");
    depth_foul_threshold = lumora::setting_float(d, t + "/@depth_foul_threshold");
    // The sequence ends at the first iteration that lacks either value.
    for (int i = 0;; ++i) {
        const std::string angle_key = t + "/@angle_xoy_" + int_to_str(i);
        const std::string depth_key = t + "/@depth_" + int_to_str(i);
        // Asks for existence because 0 is a usable angle or depth and cannot mark the end. With
        // angles 0, 1, 2 and 4 but depths 0, 1 and 4, two iterations are kept: number 2 lacks its
        // depth, and number 4 is not looked at.
        if (!d.exists(angle_key) || !d.exists(depth_key))
            break;
        pick_iterations.emplace_back(d.get_float(angle_key), d.get_float(depth_key));
    }
    // A key straying from its start depth by the whole foul threshold must still have a depth of
    // at least 0: start 30 with threshold 20 leaves 10.
    VANTR_EXPECT(key_depth_initial >= depth_foul_threshold);
}

} // namespace vantr::pick_lock
