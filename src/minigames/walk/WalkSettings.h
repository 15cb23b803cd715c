#pragma once

#include "vantr/Point2.h"
#include "lumora/gui/MiniGameSettingsBase.h"

#include <functional>
#include <string>

namespace vantr::lumora {
class XmlAttributesReader;
}

namespace vantr::walk {

// The walk game's settings, read once from the mini-game catalogue under
// the game's id. Missing keys read as 0 or an empty text.
struct WalkSettings : lumora::MiniGameSettingsBase
{
    // How fast a person walks (pixels per second) and turns (radians per
    // second); the two accelerations are kept but no movement uses them.
    struct SpeedParams
    {
        float speed_max_abs = 0;
        float acceleration_abs = 0;
        float back_acceleration_abs = 0;
        float rotation_speed_abs = 0;
    };

    WalkSettings(const lumora::XmlAttributesReader& document, const std::string& id,
                 std::function<math::Point2<int>()> cursor);
    // For tools and tests that make a game without a catalogue.
    WalkSettings() = default;

    // The cursor in the game's coordinates.
    std::function<math::Point2<int>()> cursor;
    // The folder of the game's pictures and data files.
    std::string graphics_dir;
    SpeedParams hero_speed;
    SpeedParams enemy_speed;
    math::Point2<float> hero_start_position;
    float hero_start_angle = 0;
    math::Point2<float> hero_finish_position;
    float hero_finish_radius = 0;
    float finish_animation_play_time = 0;
    float enemy_turn_to_hero_radius = 0;
    float enemy_turn_to_hero_speed = 0;
};

} // namespace vantr::walk
