/*
 * Turns the "type" text of an action element into an index, makes the matching record through
 * new_record and lets that record read its own attributes. The name table, the Type enum and the
 * switch have to agree, since one number serves all three.
 */
#include "core/LevelActionDescriptor.h"

#include "core/LevelActionData_Comics.h"
#include "core/LevelActionData_Dialog.h"
#include "core/LevelActionData_Game.h"
#include "core/LevelActionData_MiniGame.h"
#include "core/LevelActionData_ScenarioAction.h"
#include "vantr/Throw.h"
#include "lumora/XmlAttributesReader.h"

#include <array>

namespace vantr::game::core {

namespace {

// The position of a name is its Type value: "mini_game" sits at 2, which is
// LevelActionDescriptor::mini_game.
constexpr std::array<const char*, 5> kTypeNames = {"dialog", "scenario_action", "mini_game", "game", "comics"};

std::shared_ptr<LevelActionData> new_record(int type)
{
    switch (type) {
    case LevelActionDescriptor::dialog:
        return std::make_shared<LevelActionData_Dialog>();
    case LevelActionDescriptor::scenario_action:
        return std::make_shared<LevelActionData_ScenarioAction>();
    case LevelActionDescriptor::mini_game:
        return std::make_shared<LevelActionData_MiniGame>();
    case LevelActionDescriptor::game:
        return std::make_shared<LevelActionData_Game>();
    // Comics has no case of its own, so a new kind left out of the switch would get a comics
    // record.
    default:
        return std::make_shared<LevelActionData_Comics>();
    }
}

} // namespace

bool LevelActionDescriptor::load(const lumora::XmlAttributesReader& map, const std::string& path)
{
    if (!map.exists(path + "/@type"))
        return false;
    const std::string text = map.get(path + "/@type");
    int found = -1;
    for (int i = int(kTypeNames.size()) - 1; i >= 0 && found < 0; --i)
        if (text == kTypeNames[std::size_t(i)])
            found = i;
    // Thrown before type and data are assigned, so the descriptor keeps its former contents.
    if (found < 0)
        VANTR_THROW_RUNTIME_ERROR("Did not find type: " + text + " LevelAction::path = " + path);
    type = found;
    data = new_record(type);
    // A record missing some of its attributes still takes its place in the
    // level, with those fields empty.
    data->load(map, path);
    return true;
}

} // namespace vantr::game::core
