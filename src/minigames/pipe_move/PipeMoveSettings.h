#pragma once

#include "minigames/pipe_move/Zones.h"

#include "logic/AcceleratedMoverSettings.h"
#include "vantr/Point2.h"
#include "lumora/gui/MiniGameSettingsBase.h"

#include <functional>
#include <string>

namespace vantr::lumora {
class XmlAttributesReader;
}

namespace vantr::pipe_move {

// The pipe-move game's settings, read once from the mini-game catalogue
// under the game's id. Absent keys read as 0 or empty; a number that does
// not convert fails with the conversion's message.
struct PipeMoveSettings : lumora::MiniGameSettingsBase
{
    PipeMoveSettings(const lumora::XmlAttributesReader& document, const std::string& prefix,
                     std::function<math::Point2<int>()> cursor_position);

    std::string background_path() const { return graphics_dir + "/background"; }
    std::string pipe_path() const { return graphics_dir + "/" + pipe_relative_path; }
    std::string cutting_mask_path() const { return graphics_dir + "/" + cutting_mask_relative_path; }
    std::string marking_mask_path() const { return graphics_dir + "/" + marking_mask_relative_path; }
    std::string elements_dir() const { return graphics_dir + "/Elements"; }

    // The host's cursor in game coordinates.
    std::function<math::Point2<int>()> cursor_position;
    std::string graphics_dir;
    // How near (in pixels) a held piece must come to a place where it fits.
    unsigned int attach_radius = 0;
    float attaching_time = 0;
    float attaching_animation_play_time = 0;
    std::string attaching_animation_image_path;
    // Shadow offsets of a piece lying in the pipe and of a loose or lifted one.
    math::Point2<int> down_shadow_shift;
    math::Point2<int> up_shadow_shift;
    std::string pipe_relative_path;
    std::string cutting_mask_relative_path;
    std::string marking_mask_relative_path;
    // From this alpha on a pixel covers what lies under it.
    unsigned int visible_pixel_alpha = 0;
    // Shadow alpha = this × picture alpha / 256.
    int element_shadow_alpha = 0;
    ZoneCompound elements_creation_zones;
    float leak_spots_per_sec = 0;
    float leak_spot_play_time = 0;
    // Lowest and highest speed of a leak spot, pixels per second.
    math::Point2<float> leak_spot_speed_interval;
    std::string leak_image_path;
    // Drives the progress (0 to 1) of attaching and detaching moves.
    game::logic::AcceleratedMoverSettings shift_mover_params;
    int detach_radius = 0;
    // Drawing scale of a held loose piece.
    float up_scale = 0;
};

} // namespace vantr::pipe_move
