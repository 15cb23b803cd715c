/*
 * Fills the jigsaw's settings in one pass at construction, joining the caller's prefix to fixed
 * attribute paths and converting each value to suit its field; the two callbacks come from the
 * caller, not from the document.
 */
#include "minigames/puzzle/PuzzleSettings.h"

#include "lumora/SettingValues.h"

namespace vantr::puzzle {

PuzzleSettings::PuzzleSettings(const lumora::XmlAttributesReader& document, const std::string& prefix,
                               std::function<math::Point2<int>()> cursor, std::function<void()> attached)
    : cursor_position(std::move(cursor)), on_piece_attached(std::move(attached))
{
    using namespace lumora;
    // Each suffix brings its own leading slash, so the prefix must not end in one: "/games/a"
    // gives "/games/a/piece/attach/@distance".
    const auto key = [&](const char* suffix) { return prefix + suffix; };
    image_fname = setting_str(document, key("/@image_fname"));
    mask_fname = setting_str(document, key("/@mask_fname"));
    back_fname = setting_str(document, key("/@back_fname"));
    screen_size = setting_point_truncated(document, key("/@screen_size"));
    image_pos = setting_point_truncated(document, key("/@image_pos"));
    shadow_shift = setting_point_truncated(document, key("/piece/shadow/@shift"));
    shadow_alpha = setting_uint(document, key("/piece/shadow/@alpha"));
    attach_distance = setting_uint(document, key("/piece/attach/@distance"));
    attach_initial_speed = setting_float(document, key("/piece/attach/@initial_speed"));
    attach_acceleration = setting_float(document, key("/piece/attach/@acceleration"));
}

} // namespace vantr::puzzle
