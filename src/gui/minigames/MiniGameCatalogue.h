#pragma once

#include <memory>
#include <string>

namespace vantr::lumora {
class XmlAttributesReader;
}

namespace vantr::game::gui {

class MiniGameScreen;
class ScreenSystem;

// "mini_games.xml" in the configured levels folder ("levels/@dir").
std::string minigame_catalogue_path();

// Reads the catalogue at `path` into `map`; fails with "Could not load: "
// and the path, followed by the parser's fault when the file is damaged.
void load_minigame_catalogue(lumora::XmlAttributesReader& map, const std::string& path);

// The host of the mini-game `id` of type `type`, not yet pushed; its skin
// is "menu/" and the entry's "screen_skin_name". Fails with "Could not
// load: " and the path when the catalogue does not load.
std::shared_ptr<MiniGameScreen> create_minigame_screen(ScreenSystem* system, const std::string& type,
                                                       const std::string& id);

} // namespace vantr::game::gui
