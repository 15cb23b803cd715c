/*
 * Checks how presentation records are read from XML and how the object catalogue answers queries.
 * The first two tests parse small "p" elements through presentation_of and look at defaults, value
 * forms and nested data. The others build a Catalogue in memory, whose data is shared with the
 * ObjsDataManager under test. Object records refer to presentations by name, so filtering by key
 * or title joins the two maps, and a record whose presentation is absent drops out of the filtered
 * lists. Name lookups of missing entries log a report and give an empty result instead of
 * throwing.
 */
#include "XmlFixture.h"
#include "logic/AnimatedObjData.h"
#include "logic/CompoundObjData.h"
#include "logic/DynamicObjData.h"
#include "logic/ObjsDataManager.h"
#include "logic/StaticObjData.h"
#include "support/ProcessLog.h"
#include "vantr/Exception.h"

#include <gtest/gtest.h>

using namespace vantr::game::logic;
using Names = std::vector<std::string>;

namespace {

PresentationData presentation_of(const std::string& attributes, const std::string& inner = {})
{
    const auto xml = xml_of("<p " + attributes + ">" + inner + "</p>");
    PresentationData read;
    // The result of load_xml is not passed on, so `attributes` has to include a file_name. Without
    // one the read is refused and the caller gets a default record.
    read.load_xml(xml, "p");
    return read;
}

Names names_of(const ObjsDataManager::ObjDataList& records)
{
    Names names;
    // The order is kept as the query gave it, without sorting, so that the tests can check it.
    for (const auto& record : records)
        names.push_back(record->name);
    return names;
}

// A catalogue of every kind: lower- and upper-case names, keys on the
// presentations, one record whose presentation is missing.
struct Catalogue
{
    // The members are initialised before this body runs, so the manager already holds `data` when
    // the entries are added and sees them through the shared pointer.
    Catalogue()
    {
        presentation("cup.png", "cup", {"shelf"});
        presentation("Cup2.png", "cup", {"shelf", "floor"});
        presentation("clock_0", "clock", {"wall"});
        presentation("box", "box", {});
        presentation("box_1", "box", {"floor"});
        presentation("door", "", {});
        add_static("cup", "cup.png", true, false);
        add_static("Cup", "Cup2.png", true, true);
        add_static("lost", "missing.png", true, false);
        auto clock = std::make_shared<AnimatedObjData>();
        clock->name = "clock";
        clock->randomable = true;
        clock->states_list.states.resize(1);
        clock->states_list.states[0].presentation = "clock_0";
        // A states list that was not loaded starts with current at -1. Setting 0 selects the
        // single state, from which the record's presentation name is taken.
        clock->states_list.current = 0;
        data->objs["clock"] = clock;
        auto box = std::make_shared<CompoundObjData>();
        box->name = "box";
        box->presentation = "box";
        // The record's own presentation "box" has no keys while the part's "box_1" has "floor", so
        // a query for "floor" finds the box only if it goes by the part.
        box->parts = {{"key", "box_1"}};
        data->objs["box"] = box;
        // The door does have its presentation in the map, so its absence from the empty-key query
        // comes from its kind and not from a failed lookup.
        auto door = std::make_shared<DynamicObjData>();
        door->name = "door";
        door->add_state_presentation("door");
        data->objs["door"] = door;
    }
    void presentation(const std::string& name, const std::string& title_key, const Names& keys)
    {
        auto presentation = std::make_shared<PresentationData>();
        presentation->file_name = name;
        presentation->title_key = title_key;
        for (const std::string& key : keys)
            presentation->keys.add(key);
        data->presentations[name] = presentation;
    }
    void add_static(const std::string& name, const std::string& presentation, bool randomable, bool item)
    {
        auto record = std::make_shared<StaticObjData>();
        record->set_name_and_presentation(name, presentation);
        record->randomable = randomable;
        record->item = item;
        data->objs[name] = record;
    }

    // This must stay declared before `catalogue`, which is initialised from it; members are built
    // in declaration order, and the other way round the manager would copy a pointer that does not
    // exist yet.
    std::shared_ptr<ObjsDataManager::Data> data = std::make_shared<ObjsDataManager::Data>();
    ObjsDataManager catalogue{data};
};

} // namespace

TEST(PresentationData, AbsentKeysTakeTheirDefaults)
{
    const auto xml = xml_of(R"(<p title_key="t"/>)");
    PresentationData untouched;
    // Without a file_name the read returns false and leaves the record as it was, so title_key
    // stays empty although the XML has one.
    EXPECT_FALSE(untouched.load_xml(xml, "p"));
    EXPECT_EQ(untouched.title_key, "");

    const PresentationData plain = presentation_of(R"(file_name="cup.png" key0="shelf" key1="floor" key3="wall")");
    EXPECT_EQ(plain.file_name, "cup.png");
    EXPECT_TRUE(plain.takeable);
    EXPECT_FALSE(plain.take_by_box);
    EXPECT_TRUE(plain.animation_looped);
    EXPECT_EQ(plain.num_rows, 1);
    EXPECT_EQ(plain.tip_progress, 0.0f);
    EXPECT_EQ(plain.out_type, OutType::usual);
    EXPECT_FALSE(plain.light_source);
    EXPECT_TRUE(plain.keys.contains_all(KeysHolder("floor")));
    // Keys are read as key0, key1 and so on until a number is missing. There is no key2, so key3
    // with "wall" is not reached.
    EXPECT_FALSE(plain.keys.contains("wall"));

    const PresentationData set = presentation_of(
        R"(file_name="a" takeable="0" take_by_box="true" animation_looped="false" num_rows="3" tip_progress="true"
           junction_point="10;20" lighting_center="4;5" play_time="1.5")");
    // Flags are accepted both as digits and as words: "0" here, "true" and "false" in the next
    // two.
    EXPECT_FALSE(set.takeable);
    EXPECT_TRUE(set.take_by_box);
    EXPECT_FALSE(set.animation_looped);
    EXPECT_EQ(set.num_rows, 3);
    // The word "true" is also accepted for this number and reads as 1.
    EXPECT_EQ(set.tip_progress, 1.0f);
    EXPECT_EQ(set.junction_point, (vantr::math::Point2<float>{10, 20}));
    EXPECT_EQ(set.lighting_center, (vantr::math::Point2<float>{4, 5}));
    EXPECT_EQ(set.play_time, 1.5f);
}

TEST(PresentationData, OutTypesAndLightSources)
{
    const PresentationData cyclic = presentation_of(R"(file_name="a" out_type="cyclic")",
                                                    R"(<cyclic_out_data output_size="64;32" cycle_time="2"/>)");
    EXPECT_EQ(cyclic.out_type, OutType::cyclic);
    EXPECT_EQ(cyclic.cyclic_out_data.output_size, (vantr::math::Point2<int>{64, 32}));
    EXPECT_EQ(cyclic.cyclic_out_data.cycle_time, 2.0f);

    const PresentationData rain = presentation_of(
        R"(file_name="a" out_type="rain")",
        R"(<rain_data drop_image_path="drop" speed_interval="1.5;2.5" num_per_sec="30" drop_landing_animation_center="3;4"/>)");
    EXPECT_EQ(rain.out_type, OutType::rain);
    EXPECT_EQ(rain.rain_data.drop_image_path, "drop");
    EXPECT_EQ(rain.rain_data.speed_interval, (vantr::math::Point2<float>{1.5f, 2.5f}));
    EXPECT_EQ(rain.rain_data.num_per_sec, 30.0f);
    EXPECT_EQ(rain.rain_data.drop_landing_animation_center, (vantr::math::Point2<int>{3, 4}));

    const testsupport::ProcessLog log;
    const PresentationData wrong = presentation_of(R"(file_name="a" out_type="Rain")",
                                                   R"(<rain_data drop_image_path="drop"/>)");
    // The type is matched with its case, so "Rain" is unknown. It is logged and falls back to
    // usual instead of throwing, and the rain_data element is then left unread even though it is
    // present.
    EXPECT_EQ(wrong.out_type, OutType::usual);
    EXPECT_EQ(wrong.rain_data.drop_image_path, "");
    EXPECT_EQ(log.count("Rain"), 1u);

    const PresentationData lamp = presentation_of(R"(file_name="a")", R"(<light_source turn_off_available="1"/>)");
    // The light source is optional: it was empty for the plain record above and is set by the
    // presence of the element. Its absent attributes keep empty defaults.
    ASSERT_TRUE(lamp.light_source);
    EXPECT_TRUE(lamp.light_source->turn_off_available);
    EXPECT_EQ(lamp.light_source->fire_presentation, "");
    EXPECT_EQ(lamp.light_source->fire_point, (vantr::math::Point2<float>{}));
}

TEST(ObjsDataManager, FilteredQueriesAnswerInNameOrder)
{
    const Catalogue c;
    // An empty key set: every record but the dynamic one (and the one whose
    // presentation is missing).
    EXPECT_EQ(names_of(c.catalogue.objs_data_with_keys(KeysHolder(), false, false)), (Names{"Cup", "box", "clock", "cup"}));
    KeysHolder shelf("shelf");
    EXPECT_EQ(names_of(c.catalogue.objs_data_with_keys(shelf, false, false)), (Names{"Cup", "cup"}));
    // The last flag leaves out items, which removes "Cup" and keeps "cup".
    EXPECT_EQ(names_of(c.catalogue.objs_data_with_keys(shelf, false, true)), (Names{"cup"}));
    // The first flag keeps randomable records alone. Both "Cup" and the box have the key "floor",
    // but the box was not marked randomable; the next query drops the flag and finds both.
    EXPECT_EQ(names_of(c.catalogue.objs_data_with_keys(KeysHolder("floor"), true, false)), (Names{"Cup"}));
    EXPECT_EQ(names_of(c.catalogue.objs_data_with_keys(KeysHolder("floor"), false, false)), (Names{"Cup", "box"}));
    EXPECT_EQ(names_of(c.catalogue.objs_data_with_title_key("cup", false, false)), (Names{"Cup", "cup"}));
    EXPECT_EQ(names_of(c.catalogue.objs_data_with_title_key("box", true, false)), (Names{}));
    EXPECT_EQ(names_of(c.catalogue.objs_data_with_presentation("box_1", false, false)), (Names{"box"}));
    EXPECT_EQ(names_of(c.catalogue.objs_data_of_type(type_animated)), (Names{"clock"}));
}

TEST(ObjsDataManager, NameQueriesOfMissingEntriesAreSoftChecked)
{
    const Catalogue c;
    EXPECT_EQ(c.catalogue.obj_title_key("Cup"), "cup");
    EXPECT_EQ(c.catalogue.obj_presentation_name("box"), "box_1");
    EXPECT_EQ(c.catalogue.record_title_key(*c.data->objs.at("clock")), "clock");
    EXPECT_EQ(c.catalogue.presentation_data_of(c.data->objs.at("cup"))->file_name, "cup.png");
    // A null record is allowed and gives a null result.
    EXPECT_FALSE(c.catalogue.presentation_data_of(nullptr));
    EXPECT_EQ(c.catalogue.presentation_title_key("nothing"), "");
    // This function takes the box's own presentation, unlike the catalogue's "box_1" above, which
    // comes from the part. For a dynamic record it throws.
    EXPECT_EQ(presentation_name_by_type(*c.data->objs.at("box")), "box");
    EXPECT_THROW(presentation_name_by_type(*c.data->objs.at("door")), vantr::Exception);

    const testsupport::ProcessLog log;
    EXPECT_EQ(c.catalogue.obj_title_key("vase"), "");
    EXPECT_EQ(log.count("EXPECT: exist(vase)\n"), 1u);
    // "lost" is a known object, so the first check passes and the second one, for its
    // presentation, reports instead.
    EXPECT_EQ(c.catalogue.obj_title_key("lost"), "");
    EXPECT_EQ(log.count("EXPECT: presentation_exists(presentation_name)\n"), 1u);
    EXPECT_FALSE(c.catalogue.obj_data("vase"));
    EXPECT_FALSE(c.catalogue.presentation_data("vase"));
    EXPECT_FALSE(c.catalogue.shadow_data("vase"));
    // Five failed queries make one report each: the title keys of "vase" and "lost", then the
    // object, presentation and shadow lookups. A title lookup thus stops at its first failed
    // check. Calls made before `log` was created are not counted.
    EXPECT_EQ(log.count("EXPECT: "), 5u);

    // Copies of the handle share the records themselves.
    const ObjsDataManager copy = c.catalogue;
    // Comparing the shared pointers compares addresses, so equality means the same record and not
    // an equal copy.
    EXPECT_EQ(copy.obj_data("cup"), c.data->objs.at("cup"));
    EXPECT_FALSE(ObjsDataManager().exist("cup"));
}
