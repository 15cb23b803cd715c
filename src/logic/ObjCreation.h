#pragma once

#include <memory>

namespace vantr::game::logic {

class DynObjInfo;
class DynamicObj;
class Game;
class MaterialObj;
class ObjCreationData;

// The level's objects made from their descriptions and added to the game.

// A static, animated or compound object by its catalogue record's kind;
// null (after a soft check) for a name the catalogue lacks or a dynamic
// record, which only a level's dynamic-object record makes.
std::shared_ptr<MaterialObj> create_material_obj(Game& game, const ObjCreationData& data);
std::shared_ptr<DynamicObj> create_dynamic_obj(Game& game, const DynObjInfo& record);
// The group, good-clicks and without-tips bonuses, in that order.
void create_bonus_objs(Game& game);

} // namespace vantr::game::logic
