#pragma once

#include "core/LevelActionData.h"

#include <string>
#include <vector>

namespace vantr::game::core {

// A dialogue: the sub quest of the quest "q" whose dialogue is shown, the
// level shown behind it (empty for none) and the numbers it is kept with.
struct LevelActionData_Dialog : LevelActionData
{
    // Without "id" nothing is read, whatever else the element holds.
    bool load(const lumora::XmlAttributesReader& map, const std::string& path) override;

    std::string id;
    std::string background;
    std::vector<unsigned int> need_for_open;
};

} // namespace vantr::game::core
