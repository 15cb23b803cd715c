#include "core/LevelActionData_Game.h"

#include "lumora/XmlAttributesReader.h"

namespace vantr::game::core {

bool LevelActionData_Game::load(const lumora::XmlAttributesReader& map, const std::string& path)
{
    if (!map.exists(path + "/@fname"))
        return false;
    fname = map.get(path + "/@fname");
    return true;
}

} // namespace vantr::game::core
