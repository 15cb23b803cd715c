/*
 * Fills the pipe-move game's settings from XML attributes in a single pass of the constructor.
 * Every lookup path is the caller's prefix plus a fixed suffix: some keys sit on the prefixed node
 * itself, others on its `element` child, and the creation zones on numbered children. The scalar
 * members can be read in any order, while the zones come from a loop that must end before the
 * closing check on them.
 */
#include "minigames/pipe_move/PipeMoveSettings.h"

#include "vantr/Expect.h"
#include "vantr/MathHelpers.h"
#include "lumora/SettingValues.h"
#include "lumora/XmlAttributesReader.h"

#include <memory>

namespace vantr::pipe_move {

PipeMoveSettings::PipeMoveSettings(const lumora::XmlAttributesReader& document, const std::string& prefix,
                                   std::function<math::Point2<int>()> cursor)
    : cursor_position(std::move(cursor))
{
    using namespace lumora;
    // Captures the prefix by reference, so it is for use within this constructor only. With the
    // prefix "/game", the suffix "/element/@up_scale" gives "/game/element/@up_scale".
    const auto key = [&](const char* suffix) { return prefix + suffix; };
    graphics_dir = setting_str(document, key("/@graphics_dir"));
    visible_pixel_alpha = setting_uint(document, key("/@visible_pixel_alpha"));
    attach_radius = setting_uint(document, key("/@attach_radius"));
    attaching_time = setting_float(document, key("/@attaching_time"));
    attaching_animation_play_time = setting_float(document, key("/@attaching_animation_play_time"));
    attaching_animation_image_path = setting_str(document, key("/@attaching_animation_image_path"));
    down_shadow_shift = math::point2i_from_str(setting_str(document, key("/element/@down_shadow_shift")));
    up_shadow_shift = math::point2i_from_str(setting_str(document, key("/element/@up_shadow_shift")));
    pipe_relative_path = setting_str(document, key("/@pipe_relative_path"));
    cutting_mask_relative_path = setting_str(document, key("/@cutting_mask_relative_path"));
    marking_mask_relative_path = setting_str(document, key("/@marking_mask_relative_path"));
    element_shadow_alpha = setting_int(document, key("/@element_shadow_alpha"));
    leak_spots_per_sec = setting_float(document, key("/@leak_spots_per_sec"));
    leak_spot_play_time = setting_float(document, key("/@leak_spot_play_time"));
    leak_spot_speed_interval = math::point2f_from_str(setting_str(document, key("/@leak_spot_speed_interval")));
    leak_image_path = setting_str(document, key("/@leak_image_path"));
    shift_mover_params = game::logic::read_accelerated_mover_settings(document, key("/element/shift_mover_params"));
    detach_radius = setting_int(document, key("/element/@detach_radius"));
    up_scale = setting_float(document, key("/element/@up_scale"));

    // Zones are numbered without gaps: the first missing one ends the list.
    for (int n = 0;; ++n) {
        const std::string zone = prefix + "/elements_creation_zone_" + int_to_str(n);
        // Both attributes are needed: a zone with a position but no dimensions ends the list too,
        // and higher numbers are then not looked at. An absent key reads as empty instead of
        // stopping the loop, hence the test before the reads.
        if (!document.exists(zone + "/@position") || !document.exists(zone + "/@dimensions"))
            break;
        const math::Point2<float> position = math::point2f_from_str(setting_str(document, zone + "/@position"));
        const math::Point2<float> size = math::point2f_from_str(setting_str(document, zone + "/@dimensions"));
        auto box = std::make_shared<ZoneBox>();
        // The settings give a corner and a size, the box takes edges: position 10, 20 with
        // dimensions 100, 50 becomes left 10, top 20, right 110, bottom 70.
        box->set_box({position.x, position.y, position.x + size.x, position.y + size.y});
        elements_creation_zones.add(box);
    }
    // Numbering starts at 0, so this holds only when zone 0 has both attributes.
    VANTR_EXPECT(!elements_creation_zones.zones().empty());
}

} // namespace vantr::pipe_move
