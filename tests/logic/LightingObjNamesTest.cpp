/*
 * Fills a catalogue by hand and checks which names lighting_obj_names picks from it. The lamp is
 * the last compound with a single, light-giving part; the object that lights it is the first whose
 * presentation has the key named by that light.
 */
#include "logic/CompoundObjData.h"
#include "logic/LightingObjNames.h"
#include "logic/ObjsDataManager.h"
#include "logic/StaticObjData.h"

#include <gtest/gtest.h>

using namespace vantr::game::logic;

TEST(LightingObjNames, TheLastOnePartLampAndTheFirstRecordWithItsKey)
{
    ObjsDataManager catalogue(std::make_shared<ObjsDataManager::Data>());
    // The same catalogue is filled and asked again below, so an incomplete result must not be
    // kept.
    EXPECT_FALSE(lighting_obj_names(catalogue).complete());  // no lamp: built again next time

    ObjsDataManager::Data& data = *catalogue.data();
    auto flame = std::make_shared<PresentationData>();
    auto light = std::make_shared<PresentationData::LightSource>();
    light->turn_on_obj_key = "fire";
    flame->light_source = light;
    data.presentations["wick"] = flame;
    data.presentations["plain"] = std::make_shared<PresentationData>();
    const auto compound = [&](const std::string& name, std::vector<CompoundObjData::Part> parts) {
        auto record = std::make_shared<CompoundObjData>();
        record->name = name;
        record->parts = std::move(parts);
        record->presentation = name + ".xml";
        data.objs[name] = record;
    };
    compound("a_lamp", {{"a_lamp_part", "wick"}});
    compound("b_lamp", {{"b_lamp_part", "wick"}});
    // Both records sort after b_lamp and would win if the part count or the light source were
    // ignored.
    compound("c_two", {{"x", "wick"}, {"y", "wick"}});
    compound("d_unlit", {{"z", "plain"}});
    auto fire = std::make_shared<PresentationData>();
    fire->keys.add("fire");
    data.presentations["fire"] = fire;
    // Although matches is inserted first, flint is expected, so the order of insertion does not
    // decide.
    for (const char* name : {"matches", "flint"}) {
        auto carrier = std::make_shared<StaticObjData>();
        carrier->set_name_and_presentation(name, "fire");
        carrier->item = true;
        data.objs[name] = carrier;
    }

    const LightingObjNames& names = lighting_obj_names(catalogue);
    EXPECT_EQ(names.part_name, "b_lamp_part");
    EXPECT_EQ(names.compound_name, "b_lamp");
    EXPECT_EQ(names.turn_on_obj_name, "flint");  // the first in the catalogue's order
    EXPECT_EQ(names.compound_presentation_file, "b_lamp.xml");
    EXPECT_EQ(names.part_presentation_name, "wick");
    EXPECT_TRUE(names.complete());
}
