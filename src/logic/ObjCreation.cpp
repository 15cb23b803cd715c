/*
 * Turns catalogue and level records into live objects and hands them to the game. A material
 * object's class follows the type of its catalogue record, while its placement, shadow and light
 * come from the creation data. Each object is filled in completely before add_obj receives it.
 */
#include "logic/ObjCreation.h"

#include "logic/AnimatedObj.h"
#include "logic/BonusGoodClicks.h"
#include "logic/BonusGroup.h"
#include "logic/BonusWithoutTips.h"
#include "logic/CompoundObj.h"
#include "logic/DynObjInfo.h"
#include "logic/DynamicObj.h"
#include "logic/Game.h"
#include "logic/ObjsDataManager.h"
#include "logic/StaticObj.h"
#include "vantr/Expect.h"

namespace vantr::game::logic {

namespace {

std::shared_ptr<MaterialObj> make_of_kind(const ObjData& record)
{
    switch (record.type) {
    case type_static:
        return std::make_shared<StaticObj>();
    case type_animated: {
        auto animated = std::make_shared<AnimatedObj>();
        // The cast is unchecked: a record marked type_animated must really be an AnimatedObjData.
        // The compound case relies on the same rule.
        animated->init(static_cast<const AnimatedObjData&>(record).states_list);
        return animated;
    }
    case type_compound: {
        auto compound = std::make_shared<CompoundObj>();
        compound->init(static_cast<const CompoundObjData&>(record));
        return compound;
    }
    default:
        expect_failed("record.type != dynamic_obj");
        return nullptr;
    }
}

} // namespace

// Every early return comes before add_obj, so a null result means that no object was added to the
// game.
std::shared_ptr<MaterialObj> create_material_obj(Game& game, const ObjCreationData& data)
{
    if (!VANTR_EXPECT(game.objs_data_manager()))
        return nullptr;
    const std::shared_ptr<const ObjData> record = game.objs_data_manager()->obj_data(data.obj_name);
    if (!record)
        return nullptr;
    std::shared_ptr<MaterialObj> obj = make_of_kind(*record);
    if (!obj)
        return nullptr;
    obj->set_name(record->name);
    obj->set_position(data.first_position());
    obj->set_shadow(data.shadow_name, data.shadow_offset);
    obj->set_light_on(data.light_on);
    obj->set_obj_creation_data(data);
    // The parent is looked up by id at this point, so it must already be in the game to be found.
    // It gets the whole position list, while set_position above used only the first entry.
    if (!data.parent_id.empty())
        obj->set_parent(game.dyn_obj(data.parent_id), data.positions);
    game.add_obj(obj);
    return obj;
}

std::shared_ptr<DynamicObj> create_dynamic_obj(Game& game, const DynObjInfo& record)
{
    auto obj = std::make_shared<DynamicObj>();
    obj->set_name(record.obj_name);
    obj->set_id(record.id);
    obj->set_states(record.states);
    // The key name of an unlocked record is ignored.
    if (record.locked)
        obj->set_key(record.key_name);
    // A mini-game needs both its type and its id; a record with just one of them gets none.
    if (!record.mini_game_type.empty() && !record.mini_game_id.empty())
        obj->set_mini_game(record.mini_game_type, record.mini_game_id);
    game.add_obj(obj);
    return obj;
}

void create_bonus_objs(Game& game)
{
    game.add_obj(std::make_shared<BonusGroup>());
    game.add_obj(std::make_shared<BonusGoodClicks>());
    game.add_obj(std::make_shared<BonusWithoutTips>());
}

} // namespace vantr::game::logic
