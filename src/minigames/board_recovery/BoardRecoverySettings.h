#pragma once

#include "vantr/Point2.h"
#include "lumora/gui/MiniGameSettingsBase.h"

#include <functional>
#include <string>
#include <vector>

namespace vantr::lumora {
class XmlAttributesReader;
}

namespace vantr::board_recovery {

// The board-recovery game's settings, read once from the mini-game
// catalogue under the game's id. Missing keys read as empty texts and 0; a
// brush size that is not a number or is above 4096 pixels is refused with
// an error naming the id.
struct BoardRecoverySettings : lumora::MiniGameSettingsBase
{
    // The top-left corners of the pictures drawn for one line.
    struct Line
    {
        math::Point2<int> end0;
        math::Point2<int> end1;
        math::Point2<int> indicator;
    };

    // Lines are "lines/line0", "lines/line1", ... up to the first one
    // without both end positions.
    BoardRecoverySettings(const lumora::XmlAttributesReader& document, const std::string& id,
                          std::function<math::Point2<int>()> cursor);

    // The cursor in the game's coordinates.
    std::function<math::Point2<int>()> cursor;
    std::string graphics_dir;
    // The stem of the end pictures; a look suffix ("-normal", ...) follows.
    std::string end_graphics_source;
    std::vector<Line> lines;
    // Diameter of the revealing brush in pixels.
    float brush_size = 0;
};

} // namespace vantr::board_recovery
