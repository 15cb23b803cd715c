#pragma once

#include "vantr/Point2.h"
#include "lumora/gui/MiniGameSettingsBase.h"

#include <functional>
#include <string>
#include <vector>

namespace vantr::lumora {
class XmlAttributesReader;
}

namespace vantr::screens {
class Screen;
}

namespace vantr::carving {

// The carving game's settings, read once from the mini-game catalogue under
// the game's id. Missing keys give empty texts, (0, 0) and a tolerance of 0.
struct CarvingSettings : lumora::MiniGameSettingsBase
{
    struct Instrument
    {
        // The hot spot inside the instrument's cursor picture.
        math::Point2<int> cursor_shift;
    };

    // Instruments are "instruments/instrument_0", "instrument_1", ... up to
    // the first without a cursor shift.
    CarvingSettings(const lumora::XmlAttributesReader& document, const std::string& id, screens::Screen* host_screen,
                    std::function<math::Point2<int>()> cursor, std::function<bool()> cursor_shown,
                    std::function<void(bool)> show_cursor);

    // Asked whether it is the top screen before the game's cursor is drawn.
    screens::Screen* host_screen = nullptr;
    // The cursor in the game's coordinates.
    std::function<math::Point2<int>()> cursor;
    // Whether the system cursor is shown, and showing (true) or hiding it.
    std::function<bool()> cursor_shown;
    std::function<void(bool)> show_cursor;
    std::string graphics_dir;
    std::string layer_upper_relative_path;
    std::string layer_lower_relative_path;
    // Top-left corners of the work piece (all layers) and of the reference.
    math::Point2<int> layers_pos;
    math::Point2<int> original_pos;
    std::vector<Instrument> instruments;
    // How far a cut may lie from its mark, in pixels of the work piece.
    float error_dist_max = 0;
};

} // namespace vantr::carving
