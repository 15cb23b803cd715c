#pragma once

#include "core/LevelActionData.h"

#include <string>

namespace vantr::game::core {

// A mini-game to play: its kind and the id of its settings.
struct LevelActionData_MiniGame : LevelActionData
{
    // Both attributes or neither: a half-described action keeps both empty.
    bool load(const lumora::XmlAttributesReader& map, const std::string& path) override;

    std::string mini_game_type;
    std::string id;
};

} // namespace vantr::game::core
