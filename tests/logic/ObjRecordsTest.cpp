/*
 * Exercises the static, dynamic, animated and compound object records: reading from XML, listing
 * presentation names, answering key queries, streaming a states list and saving. The XML readings
 * go through load, which wraps the body in an "r" element and hands load_xml a callback that notes
 * the presentation paths it is asked for. The other tests fill fields directly, so they depend on
 * no parsing. One animated record is loaded twice in a row, first with a body that yields no state
 * and then with one that yields two.
 */
#include "LogicStreamKit.h"
#include "XmlFixture.h"
#include "logic/AnimatedObjData.h"
#include "logic/CompoundObjData.h"
#include "logic/DynamicObjData.h"
#include "logic/ObjsDataManager.h"
#include "logic/StaticObjData.h"
#include "support/ProcessLog.h"
#include "vantr/Exception.h"
#include "vantr/TextConversion.h"
#include "lumora/xml/Document.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace vantr::game::logic;
using Strings = std::vector<std::string>;

namespace {

// Reads the record element "r" of `body` into `record`, noting the
// presentation elements the record hands to the reader.
template <class Record>
Strings load(Record& record, const std::string& body)
{
    const auto xml = xml_of("<r>" + body + "</r>");
    Strings asked;
    // The callback gives an empty name for every path, yet state_0 is kept in the first test and
    // state_1 is not. Keeping a state therefore depends on its presentation element, not on the
    // name returned here.
    record.load_xml(xml, "r", [&](const vantr::lumora::XmlAttributesReader&, const std::string& path) {
        asked.push_back(path);
        return std::string();
    });
    return asked;
}

} // namespace

TEST(ObjRecords, TheBasePartReadsFlagsGroupAndStatesUntilOneLacksItsPresentation)
{
    StaticObjData record;
    const Strings asked = load(record, R"(
        <name value="vase"/><item value="true"/><presentation file_name="vase.png"/>
        <state_0><presentation name="vase.png"/>
          <reactions><reaction_0><event type="click"/><action type="set_state" state_index="1"/></reaction_0></reactions>
        </state_0>
        <state_1/>
        <state_2><presentation name="late.png"/></state_2>)");
    EXPECT_EQ(record.name, "vase");
    EXPECT_EQ(record.group, "Others");
    EXPECT_TRUE(record.item);
    EXPECT_FALSE(record.randomable);
    ASSERT_EQ(record.states.size(), 1u);
    EXPECT_EQ(record.states[0].reactions.size(), 1u);
    // The path of state_1 is handed over before its lack of a presentation ends the reading, so
    // two paths are noted for one kept state. state_2 is complete but is not asked for.
    EXPECT_EQ(asked, (Strings{"r/state_0/presentation", "r/state_1/presentation"}));
    EXPECT_EQ(record.presentation_name(), "vase.png");

    StaticObjData no_first_state;
    load(no_first_state, R"(<state_0/><state_1><presentation name="a"/></state_1>)");
    // Numbers are not skipped: without a usable state_0 the list stays empty, even though state_1
    // is complete.
    EXPECT_TRUE(no_first_state.states.empty());
}

TEST(ObjRecords, TheKindsReadTheirOwnParts)
{
    DynamicObjData door;
    load(door, R"(<group value="doors"/>)");
    EXPECT_EQ(door.group, "doors");
    // Neither flag is in the XML, so these are the defaults: cyclic states on, the child condition
    // off.
    EXPECT_TRUE(door.states_cyclic);
    EXPECT_FALSE(door.change_state_only_if_no_child);

    AnimatedObjData clock;
    EXPECT_EQ(clock.states_list.current, -1);
    load(clock, R"(<AnimatedObj><state0 animation_time="1.5"/><state1><presentation file_name="x"/></state1></AnimatedObj>)");
    EXPECT_TRUE(clock.states_list.states.empty());
    // state0 has an animation_time but no presentation, so nothing is kept, and still current
    // moves from -1 to 0. A current of 0 is thus no proof that a state exists; check the list
    // before indexing with it.
    EXPECT_EQ(clock.states_list.current, 0);
    // Animated states are named state0 and state1, without the underscore that the base part's
    // state_0 has.
    load(clock, R"(<AnimatedObj>
        <state0 obj_new_name="coin" obj_new_position_delta="10;-4" obj_new_limitation="disable_parent">
          <presentation file_name="chest"/><animation file_name="open"/></state0>
        <state1><presentation file_name="chest_open"/></state1></AnimatedObj>)");
    ASSERT_EQ(clock.states_list.states.size(), 2u);
    EXPECT_EQ(clock.states_list.states[0].obj_new_limitation, disable_parent);
    EXPECT_EQ(clock.states_list.states[0].obj_new_position_delta, (vantr::math::Point2<float>{10, -4}));
    // An absent limitation becomes none, whereas the unknown name "parent" further down throws.
    EXPECT_EQ(clock.states_list.states[1].obj_new_limitation, none);
    EXPECT_EQ(clock.presentation_name(), "chest");

    AnimatedObjData wrong;
    const testsupport::ProcessLog log;
    // ADD_FAILURE is reached only if load returns normally, which would otherwise let the test
    // pass without checking the message.
    try {
        load(wrong, R"(<AnimatedObj><state0 obj_new_limitation="parent"><presentation file_name="x"/></state0></AnimatedObj>)");
        ADD_FAILURE();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Wrong limitation: parent");
    }
    EXPECT_EQ(log.count("logic/AnimatedObjData(31) : vantr::game::logic::limitation_from_str : "), 1u) << log.added();

    CompoundObjData box;
    load(box, R"(<CompoundObj><presentation file_name="box"/>
        <state0 item_obj_name="key"><presentation file_name="box_1"/></state0>
        <state2 item_obj_name="key"><presentation file_name="box_2"/></state2></CompoundObj>)");
    EXPECT_EQ(box.presentation, "box");
    // There is no state1, so the parts end after state0 and state2 is left out.
    ASSERT_EQ(box.parts.size(), 1u);
    EXPECT_EQ(box.parts[0].item_obj_name, "key");
    // With a part present the name comes from the part, not from the record's own presentation
    // "box".
    EXPECT_EQ(box.presentation_name(), "box_1");
}

TEST(ObjRecords, PresentationNamesOfEachKind)
{
    CompoundObjData candlestick;
    candlestick.states = {{"stick", {}}};
    candlestick.presentation = "stick";
    candlestick.parts = {{"torch", "stick"}, {"torch", "lit"}};
    // Four entries go in: "stick" from the state, "stick" from the record itself, then "stick" and
    // "lit" from the parts. Three come out, so one repeat is dropped. Without the state the other
    // three give two names, which means the state's name is listed even when it repeats another.
    EXPECT_EQ(candlestick.presentation_names(), (Strings{"stick", "stick", "lit"}));
    candlestick.states.clear();
    EXPECT_EQ(candlestick.presentation_names(), (Strings{"stick", "lit"}));

    DynamicObjData door;
    door.states = {{"door_0", {}}};
    door.add_state_presentation("door_0");
    door.add_state_presentation("door_1");
    // Here repeats do merge: "door_0" comes from the state and from the first added name but is
    // listed once.
    EXPECT_EQ(door.presentation_names(), (Strings{"door_0", "door_1"}));
    // The single name is the one added last.
    EXPECT_EQ(door.presentation_name(), "door_1");

    AnimatedObjData clock;
    clock.states_list.states.resize(3);
    clock.states_list.states[0].presentation = "a";
    clock.states_list.states[0].animation = "anim";
    clock.states_list.states[1].presentation = "b";
    clock.states_list.states[2].presentation = "a";
    // Names keep the order of their first appearance, the second "a" is dropped, and the animation
    // "anim" is not a presentation and does not appear.
    EXPECT_EQ(clock.presentation_names(), (Strings{"a", "b"}));
    clock.states_list.current = 0;
    Strings walk;
    for (int i = 0; i < 4; ++i) {
        // The result is stored back into current to take the step. With three states the walk from
        // 0 goes to 1 and 2, wraps to 0 instead of reaching 3, and goes on to 1.
        clock.states_list.current = clock.states_list.next_state();
        walk.push_back(std::to_string(clock.states_list.current));
    }
    EXPECT_EQ(walk, (Strings{"1", "2", "0", "1"}));
}

TEST(ObjRecords, ADynamicRecordHoldsNoKeysAndSaysWhichRecordWasAsked)
{
    DynamicObjData door;
    door.name = "door";
    door.group = "Doors";
    door.randomable = true;
    const ObjsDataManager catalogue;
    const testsupport::ProcessLog log;
    // The answer is false even for an empty key set, which asks for nothing.
    EXPECT_FALSE(door.contain_keys(catalogue, KeysHolder()));
    EXPECT_FALSE(door.contain_keys(catalogue, KeysHolder("wall")));
    EXPECT_EQ(log.count("DynamicObjData::contain_keys\n"), 2u);
    EXPECT_EQ(log.count("door\n"), 2u);
    EXPECT_EQ(log.count("Doors\n"), 2u);
    EXPECT_EQ(log.count("Dumping keys...\n"), 2u);
    // Both calls log the record and the dump heading, hence the counts of two above; "wall" is in
    // the second key set alone.
    EXPECT_EQ(log.count("wall\n"), 1u);
}

TEST(ObjRecords, AStatesListStreamsExactly)
{
    AnimatedObjData::StatesList list;
    // The states are filled by position, so reordering the members of a state would put these
    // values in the wrong fields.
    list.states = {{"clock_0", "", 1.5f, "", {}, none}, {"chest", "open", 2.0f, "coin", {10, -4}, disable_parent}};
    list.current = 1;
    const std::string bytes = logic_test::fixture("animated_states_list.hex");
    // Writing is compared with stored bytes and not just read back, since an error made alike by
    // writer and reader would cancel out in a round trip.
    EXPECT_EQ(logic_test::written(list), bytes);
    AnimatedObjData::StatesList read;
    EXPECT_TRUE(logic_test::read_all(bytes, read));
    EXPECT_EQ(read, list);

    EXPECT_EQ(logic_test::hex_bytes_of(logic_test::written(AnimatedObjData::StatesList{{}, 0})),
              logic_test::hex_bytes_of(std::string("\0\0\0\0\0\0\0\0\0", 9)));
    // A count the stream cannot hold reads no state and fails.
    AnimatedObjData::StatesList huge;
    // The length 5 is passed because the bytes start with a zero, at which a plain literal would
    // end. After that byte comes the count, 0x0fffffff with its low byte first, and no state data
    // follows.
    EXPECT_FALSE(logic_test::read_all(std::string("\0\xff\xff\xff\x0f", 5), huge));
    EXPECT_TRUE(huge.states.empty());
}

TEST(ObjRecords, SavingWritesTheBaseKeysAndRefusesTheOtherKinds)
{
    const testsupport::ProcessLog log;
    vantr::lumora::xml::Document document;
    StaticObjData cup;
    cup.set_name_and_presentation("cup", "cup.png");
    cup.group = "kitchen";
    cup.randomable = true;
    cup.states = {{"cup.png", {}}};
    cup.save_xml(document, "objs/obj0");
    std::wstring value;
    ASSERT_TRUE(document.get_attribute("objs/obj0/presentation", "file_name", value));
    EXPECT_EQ(value, L"cup.png");
    ASSERT_TRUE(document.get_attribute("objs/obj0/randomable", "value", value));
    // Flags are saved as the words "true" and "false", and a false one is written out too instead
    // of being left to its default.
    EXPECT_EQ(value, L"true");
    ASSERT_TRUE(document.get_attribute("objs/obj0/item", "value", value));
    EXPECT_EQ(value, L"false");
    EXPECT_EQ(log.count("EXPECT: states save not implemented\n"), 1u);

    CompoundObjData box;
    box.name = "box";
    // The base keys are written before the exception is thrown, so a caller that catches it finds
    // the name of "box" already in the document under objs/obj1.
    EXPECT_THROW(box.save_xml(document, "objs/obj1"), vantr::Exception);
    ASSERT_TRUE(document.get_attribute("objs/obj1/name", "value", value));
    EXPECT_EQ(value, L"box");
}
