/*
 * Reads the game's paths, positions, tolerance and instruments from the catalogue, and stores the
 * screen pointer and callbacks it is given, which must stay usable as long as these settings are
 * in use.
 */
#include "minigames/carving/CarvingSettings.h"

#include "lumora/SettingValues.h"
#include "lumora/ValueParsers.h"
#include "lumora/XmlAttributesReader.h"

namespace vantr::carving {

CarvingSettings::CarvingSettings(const lumora::XmlAttributesReader& document, const std::string& id,
                                 screens::Screen* screen, std::function<math::Point2<int>()> cursor_source,
                                 std::function<bool()> cursor_shown_source, std::function<void(bool)> show)
    : host_screen(screen),
      cursor(std::move(cursor_source)),
      cursor_shown(std::move(cursor_shown_source)),
      show_cursor(std::move(show))
{
    const auto point = [&](const std::string& key) {
        return math::point2i_from_str(lumora::setting_str(document, key));
    };
    graphics_dir = lumora::setting_str(document, id + "/@graphics_dir");
    layer_upper_relative_path = lumora::setting_str(document, id + "/@layer_upper_relative_path");
    layer_lower_relative_path = lumora::setting_str(document, id + "/@layer_lower_relative_path");
    layers_pos = point(id + "/@layers_pos");
    original_pos = point(id + "/@original_pos");
    error_dist_max = lumora::setting_float(document, id + "/@error_dist_max");
    // Stops at the first gap: with instruments 0, 1 and 3 present, only 0 and 1 are read. The
    // position in the vector therefore equals the number in the key, and Carving builds picture
    // paths from that index.
    for (int n = 0;; ++n) {
        const std::string key = id + "/instruments/instrument_" + int_to_str(n) + "/@cursor_shift";
        if (!document.exists(key))
            break;
        instruments.push_back({point(key)});
    }
}

} // namespace vantr::carving
