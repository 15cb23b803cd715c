#include "logic/LightingObjNames.h"
#include "logic/ObjsDataManager.h"

#include <gtest/gtest.h>

using namespace vantr::game::logic;

TEST(LightingObjNames, TheLastOnePartLampAndTheFirstRecordWithItsKey)
{
    ObjsDataManager catalogue;
    EXPECT_FALSE(lighting_obj_names(catalogue).complete());  // no lamp: built again next time

    auto flame = std::make_shared<PresentationData>();
    auto light = std::make_shared<PresentationData::LightSource>();
    light->turn_on_obj_key = "fire";
    flame->light_source = light;
    catalogue.add_presentation("wick", flame);
    catalogue.add_presentation("plain", std::make_shared<PresentationData>());
    for (const char* name : {"a_lamp", "b_lamp"}) {
        auto compound = std::make_shared<ObjData>(ObjData::compound_obj, name);
        compound->parts = {{std::string(name) + "_part", "wick"}};
        compound->presentation_file = std::string(name) + ".xml";
        catalogue.add_obj_data(compound);
    }
    auto two_parts = std::make_shared<ObjData>(ObjData::compound_obj, "c_two");
    two_parts->parts = {{"x", "wick"}, {"y", "wick"}};
    catalogue.add_obj_data(two_parts);
    auto unlit = std::make_shared<ObjData>(ObjData::compound_obj, "d_unlit");
    unlit->parts = {{"z", "plain"}};
    catalogue.add_obj_data(unlit);
    for (const char* name : {"matches", "flint"}) {
        auto carrier = std::make_shared<ObjData>(ObjData::static_obj, name);
        carrier->keys.add("fire");
        carrier->item = true;
        catalogue.add_obj_data(carrier);
    }

    const LightingObjNames& names = lighting_obj_names(catalogue);
    EXPECT_EQ(names.part_name, "b_lamp_part");
    EXPECT_EQ(names.compound_name, "b_lamp");
    EXPECT_EQ(names.turn_on_obj_name, "flint");  // the first in the catalogue's order
    EXPECT_EQ(names.compound_presentation_file, "b_lamp.xml");
    EXPECT_EQ(names.part_presentation_name, "wick");
    EXPECT_TRUE(names.complete());
}
