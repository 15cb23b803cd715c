/*
 * Hands both attribute keys and their target fields to read_both and returns its answer.
 */
#include "core/LevelActionData_MiniGame.h"

namespace vantr::game::core {

bool LevelActionData_MiniGame::load(const lumora::XmlAttributesReader& map, const std::string& path)
{
    return read_both(map, path, "/@mini_game_type", mini_game_type, "/@id", id);
}

} // namespace vantr::game::core
