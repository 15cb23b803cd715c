#pragma once

#include "vantr/Point2.h"
#include "lumora/gui/MiniGameSettingsBase.h"

#include <functional>
#include <string>

namespace vantr::lumora {
class XmlAttributesReader;
}

namespace vantr::puzzle {

// The jigsaw's settings, read once from the mini-game catalogue under the
// game's id. Absent keys read as 0 or empty; a number that does not convert
// fails with the conversion's message.
struct PuzzleSettings : lumora::MiniGameSettingsBase
{
    PuzzleSettings(const lumora::XmlAttributesReader& document, const std::string& prefix,
                   std::function<math::Point2<int>()> cursor_position, std::function<void()> on_piece_attached);

    // The picture cut into pieces, the colour mask that cuts it, the board
    // under the pieces (its size makes the board rectangle).
    std::string image_fname;
    std::string mask_fname;
    std::string back_fname;
    // The play area over whose margins round the board the pieces start.
    math::Point2<int> screen_size;
    // Where the board and the picture lie.
    math::Point2<int> image_pos;
    std::function<math::Point2<int>()> cursor_position;
    // Called whenever a released piece snaps home; may be empty.
    std::function<void()> on_piece_attached;
    math::Point2<int> shadow_shift;
    // Shadow alpha = this × picture alpha / 256.
    unsigned int shadow_alpha = 0;
    // How near (in pixels) to its home a piece must be let go to snap.
    unsigned int attach_distance = 0;
    // A snapped piece's way home: fractions of the way per second, and
    // their growth per second.
    float attach_initial_speed = 0;
    float attach_acceleration = 0;
};

} // namespace vantr::puzzle
