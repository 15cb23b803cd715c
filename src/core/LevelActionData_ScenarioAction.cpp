/*
 * Pairs "id" and "image" with their fields and lets read_both decide the result.
 */
#include "core/LevelActionData_ScenarioAction.h"

namespace vantr::game::core {

bool LevelActionData_ScenarioAction::load(const lumora::XmlAttributesReader& map, const std::string& path)
{
    return read_both(map, path, "/@id", id, "/@image", image);
}

} // namespace vantr::game::core
