/*
 * Reads a dialogue action, in which only the id is required; the background and the numbers may be
 * absent.
 */
#include "core/LevelActionData_Dialog.h"

#include "lumora/XmlAttributesReader.h"

namespace vantr::game::core {

bool LevelActionData_Dialog::load(const lumora::XmlAttributesReader& map, const std::string& path)
{
    if (!map.exists(path + "/@id"))
        return false;
    id = map.get(path + "/@id");
    // Background levels live among the dialogue scenes.
    if (map.exists(path + "/@background_level"))
        background = "/dialogs/" + map.get(path + "/@background_level");
    // Stops at the first gap: with 0, 1 and 3 present, only 0 and 1 are read.
    for (unsigned n = 0;; ++n) {
        const std::string key = path + "/@need_for_open_" + std::to_string(n);
        if (!map.exists(key))
            break;
        need_for_open.push_back(map.get_uint(key, 0));
    }
    return true;
}

} // namespace vantr::game::core
