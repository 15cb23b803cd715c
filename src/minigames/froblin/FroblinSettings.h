#pragma once

#include "minigames/froblin/FroblinElementType.h"

#include "vantr/Point2.h"
#include "lumora/gui/MiniGameSettingsBase.h"

#include <functional>
#include <string>
#include <vector>

namespace vantr::lumora {
class XmlAttributesReader;
}

namespace vantr::froblin {

// The falling-lines game's settings, read once from the mini-game catalogue
// under the game's id. Absent numbers read as 0; a board the game cannot
// play (fewer than three element types, runs shorter than two, no cells or
// more than 256 a side) is refused with an error naming the id.
struct FroblinSettings : lumora::MiniGameSettingsBase
{
    FroblinSettings(const lumora::XmlAttributesReader& document, const std::string& id,
                    std::function<math::Point2<int>()> cursor, std::function<void()> consumed);

    std::string cells_images_dir;
    unsigned int num_consume_for_complete = 0;
    math::Point2<int> board_pos;
    // x: rows, y: columns.
    math::Point2<int> rows_cols;
    unsigned int consume_num = 0;
    unsigned int dist_start = 0;
    unsigned int dist_finish = 0;
    float line_initial_speed = 0;
    float line_acceleration = 0;
    float line_speed_max = 0;
    float line_back_accel_path = 0;
    // Shortest and longest pause between two extra idle animations.
    math::Point2<float> normal1_interval;
    std::vector<FroblinElementType> element_types;
    // The cursor in the game's coordinates.
    std::function<math::Point2<int>()> cursor;
    // Called when a wave of elements has finished disappearing; may be empty.
    std::function<void()> consumed;

    int rows() const { return rows_cols.x; }
    int columns() const { return rows_cols.y; }
};

} // namespace vantr::froblin
