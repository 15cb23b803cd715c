/*
 * Loads a comic through read_both, so one missing attribute makes the whole load fail.
 */
#include "core/LevelActionData_Comics.h"

namespace vantr::game::core {

bool LevelActionData_Comics::load(const lumora::XmlAttributesReader& map, const std::string& path)
{
    return read_both(map, path, "/@images_folder", images_folder, "/@fragments_skin_path", fragments_skin_path);
}

} // namespace vantr::game::core
