#pragma once

#include "logic/AcceleratedMoverSettings.h"
#include "vantr/Point2.h"
#include "lumora/gui/MiniGameSettingsBase.h"

#include <functional>
#include <string>

namespace vantr::lumora {
class XmlAttributesReader;
}

namespace vantr::puzzle_rotation {

// The rotation puzzle's settings, read once from the mini-game catalogue
// under the game's id. Absent keys read as 0 or empty; a number that does
// not convert fails with the conversion's message.
struct PuzzleRotationSettings : lumora::MiniGameSettingsBase
{
    PuzzleRotationSettings(const lumora::XmlAttributesReader& document, const std::string& prefix,
                           std::function<math::Point2<int>()> cursor_position);

    // Images of a cell (x column, y row), without extension.
    std::string background_path() const;
    std::string down_path(const math::Point2<int>& cell) const;
    std::string down_active_path(const math::Point2<int>& cell) const;
    std::string up_path(const math::Point2<int>& cell) const;
    // Tiles are kept row by row.
    int cell_index(const math::Point2<int>& cell) const { return cell.x + cell.y * board_rows_cols.y; }

    // The host's cursor in game coordinates.
    std::function<math::Point2<int>()> cursor_position;
    // Called whenever a tile starts a turn; empty as read.
    std::function<void()> on_rotation_started;
    std::string graphics_dir;
    math::Point2<int> board_pos;
    // x: rows, y: columns.
    math::Point2<int> board_rows_cols;
    math::Point2<int> cell_size;
    // Seconds of the lift and of the lowering around a turn.
    float time_up = 0;
    float time_down = 0;
    // The turn's angular motion, in radians.
    game::logic::AcceleratedMoverSettings rotation;
};

} // namespace vantr::puzzle_rotation
