#pragma once

#include "minigames/pipe/PipeElementType.h"

#include "vantr/Point2.h"
#include "lumora/gui/MiniGameSettingsBase.h"

#include <functional>
#include <string>
#include <vector>

namespace vantr::lumora {
class XmlAttributesReader;
}

namespace vantr::pipe {

// The pipe-connection game's settings, read once from the mini-game
// catalogue: the board under the game's id, the piece types and their times
// under "pipe/elements", shared by every pipe game of the catalogue.
struct PipeSettings : lumora::MiniGameSettingsBase
{
    struct Cell
    {
        int type = 0;
        // The fixed orientation in quarter turns; negative for a piece the
        // player turns.
        int situation = -1;
    };
    // Cells as (column, row).
    struct Connection
    {
        math::Point2<int> first;
        math::Point2<int> second;
    };

    // Fails with "UNREACHABLE POINT REACHED" and the key for a side letter
    // other than U, R, D, L, and with an error naming the id for a board
    // without piece types or with more than 256 cells a side.
    PipeSettings(const lumora::XmlAttributesReader& document, const std::string& id,
                 std::function<math::Point2<int>()> cursor, std::function<void()> turn_notice);

    math::Point2<int> board_pos;
    int rows = 0;
    int columns = 0;
    std::string cells_images_dir;
    // A cell's width and height in pixels.
    math::Point2<int> piece_size;
    float time_up = 0;
    float time_down = 0;
    float time_activation = 0;
    std::vector<Connection> need_connect;
    std::vector<PipeElementType> element_types;
    // Row-major: index = column + row * columns.
    std::vector<Cell> cells;
    // The cursor in the game's coordinates.
    std::function<math::Point2<int>()> cursor;
    // Called at the start of every turn of a piece; may be empty.
    std::function<void()> turn_notice;
};

} // namespace vantr::pipe
