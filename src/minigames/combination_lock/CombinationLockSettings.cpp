/*
 * Fills the lock's settings in one pass, prefixing every key with the game's id. The fixed keys
 * come first, then the roller positions, whose count decides how many rollers the lock builds. The
 * cursor source is only stored here, not called.
 */
#include "minigames/combination_lock/CombinationLockSettings.h"

#include "lumora/SettingValues.h"
#include "lumora/ValueParsers.h"
#include "lumora/XmlAttributesReader.h"

namespace vantr::combination_lock {

CombinationLockSettings::CombinationLockSettings(const lumora::XmlAttributesReader& document, const std::string& id,
                                                 std::function<math::Point2<int>()> cursor_source)
    : cursor(std::move(cursor_source))
{
    // With the id "games/lock", text("/@background") reads "games/lock/@background".
    const auto text = [&](const std::string& key) { return lumora::setting_str(document, id + key); };
    const auto number = [&](const std::string& key) { return lumora::setting_float(document, id + key); };
    graphics_dir = text("/@graphics_dir");
    background = text("/@background");
    lang_xml_path = text("/@lang_xml_path");
    image_fname = text("/rollers/@image_fname");
    image_num_rows = lumora::setting_int(document, id + "/rollers/@image_num_rows");
    font_id = text("/rollers/@font_id");
    rotation_time = number("/rollers/@rotation_time");
    radius = number("/rollers/@radius");
    symbol_ly_for_init_pos = number("/rollers/@symbol_ly_for_init_pos");
    symbol_drawing_num_rows = lumora::setting_int(document, id + "/rollers/@symbol_drawing_num_rows");
    complete_animation.image_path = text("/complete_animation/@image_path");
    complete_animation.play_time = number("/complete_animation/@play_time");
    complete_animation.position = math::point2i_from_str(text("/complete_animation/@position"));
    // The numbers must have no gap: with roller0, roller1 and roller3 only two are read. A
    // position's place in the list equals its number, which the lock also uses to find that
    // roller's characters.
    for (int n = 0;; ++n) {
        const std::string key = id + "/rollers/roller" + int_to_str(n) + "/@position";
        // Existence has to be asked for, since a missing position would read as (0, 0) and the
        // loop would not end.
        if (!document.exists(key))
            break;
        roller_positions.push_back(lumora::setting_point_truncated(document, key));
    }
}

} // namespace vantr::combination_lock
