#pragma once

#include "vantr/Point2.h"
#include "lumora/gui/MiniGameSettingsBase.h"

#include <functional>
#include <string>

namespace vantr::lumora {
class XmlAttributesReader;
}

namespace vantr::mini_game_painter {

// The painter's settings: the folder of its pictures ("/@graphics_dir"
// under the game's id, empty when absent).
struct MiniGamePainterSettings : lumora::MiniGameSettingsBase
{
    MiniGamePainterSettings(const lumora::XmlAttributesReader& document, const std::string& id,
                            std::function<math::Point2<int>()> cursor);

    std::string graphics_dir;
    // Kept for the game's interface; the painter reads no cursor.
    std::function<math::Point2<int>()> cursor;
};

} // namespace vantr::mini_game_painter
