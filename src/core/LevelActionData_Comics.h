#pragma once

#include "core/LevelActionData.h"

#include <string>

namespace vantr::game::core {

// A comic: the folder of its pictures and the skin path of its fragments.
struct LevelActionData_Comics : LevelActionData
{
    // Both attributes or neither: a half-described action keeps both empty.
    bool load(const lumora::XmlAttributesReader& map, const std::string& path) override;

    std::string images_folder;
    std::string fragments_skin_path;
};

} // namespace vantr::game::core
