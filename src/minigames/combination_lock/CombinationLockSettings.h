#pragma once

#include "vantr/Point2.h"
#include "lumora/gui/MiniGameSettingsBase.h"

#include <functional>
#include <string>
#include <vector>

namespace vantr::lumora {
class XmlAttributesReader;
}

namespace vantr::combination_lock {

// The combination lock's settings, read once from the mini-game catalogue
// under the game's id. Missing keys give empty texts, 0 and (0, 0); an
// integer key whose text is not an integer is the configuration layer's
// hard failure.
struct CombinationLockSettings : lumora::MiniGameSettingsBase
{
    // The animation played once the combination is right.
    struct CompleteAnimationSettings
    {
        std::string image_path;
        float play_time = 0;
        math::Point2<int> position;
    };

    // Rollers are "rollers/roller0", "roller1", ... up to the first without
    // a position.
    CombinationLockSettings(const lumora::XmlAttributesReader& document, const std::string& id,
                            std::function<math::Point2<int>()> cursor);

    // The cursor in the game's coordinates.
    std::function<math::Point2<int>()> cursor;
    // Folder of the rollers' shadow and reflex pictures.
    std::string graphics_dir;
    std::string background;
    // Text key of the target; the rollers' characters are at this key +
    // "/rollers/roller" + i.
    std::string lang_xml_path;
    std::string image_fname;
    // Frame rows of the roller picture.
    int image_num_rows = 0;
    std::string font_id;
    // Seconds of one turn.
    float rotation_time = 0;
    // The drum the characters are wrapped on, and the height of one
    // character step on it, in pixels.
    float radius = 0;
    float symbol_ly_for_init_pos = 0;
    // Strips a character is drawn with (at most 128 are used).
    int symbol_drawing_num_rows = 0;
    // Top-left corner of each roller.
    std::vector<math::Point2<int>> roller_positions;
    CompleteAnimationSettings complete_animation;
};

} // namespace vantr::combination_lock
