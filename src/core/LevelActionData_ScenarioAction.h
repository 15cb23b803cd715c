#pragma once

#include "core/LevelActionData.h"

#include <string>

namespace vantr::game::core {

// A scene told without questions: the sub quest of the quest "q" whose
// dialogue is shown, over the picture `image`.
struct LevelActionData_ScenarioAction : LevelActionData
{
    // Both attributes or neither: a half-described action keeps both empty.
    bool load(const lumora::XmlAttributesReader& map, const std::string& path) override;

    std::string id;
    std::string image;
};

} // namespace vantr::game::core
