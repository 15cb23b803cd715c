#include "gui/minigames/MiniGameCatalogue.h"

#include "gui/minigames/MiniGameScreen.h"
#include "vantr/Throw.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/XmlAttributesReader.h"

namespace vantr::game::gui {

namespace {

const lumora::ConfigValueReadOnly<std::string> g_levels_dir("levels/@dir", "data/logic/levels");

} // namespace

std::string minigame_catalogue_path()
{
    return g_levels_dir.value() + "/mini_games.xml";
}

// A damaged catalogue is refused whole: settings read from what came before
// the fault would build a game the designer never wrote.
void load_minigame_catalogue(lumora::XmlAttributesReader& map, const std::string& path)
{
    if (!map.load(path))
        VANTR_THROW_RUNTIME_ERROR("Could not load: " + path);
    if (!map.parse_error().empty())
        VANTR_THROW_RUNTIME_ERROR("Could not load: " + path + ": " + map.parse_error());
}

std::shared_ptr<MiniGameScreen> create_minigame_screen(ScreenSystem* system, const std::string& type,
                                                       const std::string& id)
{
    const std::string path = minigame_catalogue_path();
    lumora::XmlAttributesReader catalogue;
    load_minigame_catalogue(catalogue, path);
    const std::string skin_name = catalogue.get(id + "/@screen_skin_name");
    return std::make_shared<MiniGameScreen>(system, "menu/" + skin_name, type, id);
}

} // namespace vantr::game::gui
