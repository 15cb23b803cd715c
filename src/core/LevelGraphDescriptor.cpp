/*
 * Extends the plain level load with a numbered attribute list, and supplies one shared blank
 * level.
 */
#include "core/LevelGraphDescriptor.h"

#include "lumora/XmlAttributesReader.h"

namespace vantr::game::core {

bool LevelGraphDescriptor::load(const lumora::XmlAttributesReader& map, const std::string& path)
{
    if (!LevelDescriptor::load(map, path))
        return false;
    // Numbers run from 0 without gaps: with _0 and _2 present, only _0 is read.
    for (int n = 0;; ++n) {
        const std::string key = path + "/@level_for_activation_" + std::to_string(n);
        if (!map.exists(key))
            break;
        levels_for_activation.push_back(map.get_int(key));
    }
    return true;
}

const LevelGraphDescriptor& LevelGraphDescriptor::none()
{
    // Built on the first call and kept until the program ends, so the reference stays valid.
    static const LevelGraphDescriptor empty;
    return empty;
}

} // namespace vantr::game::core
