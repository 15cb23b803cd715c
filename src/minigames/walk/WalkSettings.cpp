/*
 * Fills the walk game's settings from an XML document once, at construction. Every path begins
 * with the game's id, so one document can hold several games under different ids. The persons
 * later take their speeds, start place and pictures from the result.
 */
#include "minigames/walk/WalkSettings.h"

#include "vantr/MathHelpers.h"
#include "lumora/SettingValues.h"
#include "lumora/XmlAttributesReader.h"

namespace vantr::walk {

namespace {

WalkSettings::SpeedParams read_speed(const lumora::XmlAttributesReader& document, const std::string& stem)
{
    // The values are filled in by position, so their order must follow the fields of SpeedParams.
    return {lumora::setting_float(document, stem + "/@speed_max_abs"),
            lumora::setting_float(document, stem + "/@acceleration_abs"),
            lumora::setting_float(document, stem + "/@back_acceleration_abs"),
            lumora::setting_float(document, stem + "/@rotation_speed_abs")};
}

} // namespace

WalkSettings::WalkSettings(const lumora::XmlAttributesReader& document, const std::string& id,
                           std::function<math::Point2<int>()> cursor_source)
    : cursor(std::move(cursor_source))
{
    graphics_dir = lumora::setting_str(document, id + "/@graphics_dir");
    hero_speed = read_speed(document, id + "/hero_speed_params");
    enemy_speed = read_speed(document, id + "/enemy_speed_params");
    enemy_turn_to_hero_radius = lumora::setting_float(document, id + "/enemy/@turn_to_hero_radius");
    // In radians a second; WalkEnemy divides the angle by it to get the turn's duration, so it
    // must not be zero.
    enemy_turn_to_hero_speed = lumora::setting_float(document, id + "/enemy/@turn_to_hero_speed");
    hero_start_position = math::point2f_from_str(lumora::setting_str(document, id + "/hero_start/@position"));
    // The one attribute tested for presence first: without it the field keeps its initial value.
    // It is in radians, as place expects.
    if (document.exists(id + "/hero_start/@angle"))
        hero_start_angle = lumora::setting_float(document, id + "/hero_start/@angle");
    hero_finish_position = math::point2f_from_str(lumora::setting_str(document, id + "/hero_finish/@position"));
    hero_finish_radius = lumora::setting_float(document, id + "/hero_finish/@radius");
    finish_animation_play_time = lumora::setting_float(document, id + "/hero_finish/@animation_play_time");
}

} // namespace vantr::walk
