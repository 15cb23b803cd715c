#pragma once

#include "core/LevelActionData.h"

#include <string>

namespace vantr::game::core {

// A hidden-object level to play, named by its level file.
struct LevelActionData_Game : LevelActionData
{
    bool load(const lumora::XmlAttributesReader& map, const std::string& path) override;

    std::string fname;
};

} // namespace vantr::game::core
