/*
 * Reads the picture folder from an XML record under the game's id and takes over the cursor
 * callback given by the caller.
 */
#include "minigames/painter/MiniGamePainterSettings.h"

#include "lumora/SettingValues.h"

namespace vantr::mini_game_painter {

MiniGamePainterSettings::MiniGamePainterSettings(const lumora::XmlAttributesReader& document, const std::string& id,
                                                 std::function<math::Point2<int>()> cursor_source)
    : graphics_dir(lumora::setting_str(document, id + "/@graphics_dir")), cursor(std::move(cursor_source))
{
}

} // namespace vantr::mini_game_painter
