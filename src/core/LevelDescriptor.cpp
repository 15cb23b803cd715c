/*
 * Collects a level's actions by probing the numbered elements action0, action1 and so on until one
 * does not load.
 */
#include "core/LevelDescriptor.h"

#include "lumora/XmlAttributesReader.h"

namespace vantr::game::core {

bool LevelDescriptor::load(const lumora::XmlAttributesReader& map, const std::string& path)
{
    if (!map.exists(path + "/@level_button_id"))
        return false;
    level_button_id = map.get(path + "/@level_button_id");
    for (int k = 0;; ++k) {
        LevelActionDescriptor action;
        // With action0, action1 and action3 present, the stop at action2 leaves action3 unread.
        if (!action.load(map, path + "/action" + std::to_string(k)))
            break;
        actions.push_back(std::move(action));
    }
    return true;
}

} // namespace vantr::game::core
