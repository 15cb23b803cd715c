/*
 * Reads numbered reaction elements of an XML record into ObjReaction values and checks what each
 * kind of gap or mistake does. The bodies pass through reactions_of, which gathers reactions until
 * load_xml returns false; failure_of takes the same path and turns a thrown std::runtime_error
 * into its text. Three outcomes are kept apart: an incomplete reaction ends the reading quietly, a
 * missing state_index is logged and becomes 0, and an unknown type or cursor name throws. Where
 * the log matters, the ProcessLog is created before the reading it observes.
 */
#include "XmlFixture.h"
#include "logic/CursorType.h"
#include "logic/ObjActionData_CursorType.h"
#include "logic/ObjActionSetState.h"
#include "logic/ObjActionTooltip.h"
#include "logic/ObjReaction.h"
#include "support/ProcessLog.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace vantr::game::logic;

namespace {

// The reactions of one state, read as the record reader reads them.
std::vector<ObjReaction> reactions_of(const std::string& body)
{
    const auto xml = xml_of(body);
    std::vector<ObjReaction> read;
    // The loop has no bound of its own. It ends when load_xml refuses index n, or by an exception
    // from load_xml, in which case the reactions gathered so far are lost. A fresh ObjReaction per
    // turn keeps values of one element out of the next.
    for (int n = 0;; ++n) {
        ObjReaction reaction;
        if (!reaction.load_xml(xml, "r/reaction_" + std::to_string(n)))
            return read;
        read.push_back(reaction);
    }
}

std::string failure_of(const std::string& body)
{
    // Other exception types pass through and fail the calling test. The text returned when nothing
    // is thrown equals none of the expected messages, so a missing throw shows up as a plain
    // mismatch.
    try {
        reactions_of(body);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "no failure";
}

} // namespace

TEST(ObjReaction, ReactionsAreReadUntilTheFirstIncompleteOne)
{
    const auto read = reactions_of(R"(<r>
        <reaction_0><event type="click"/><action type="set_state" obj_name="door" state_index="2"/></reaction_0>
        <reaction_1><event type="cursor_pointing"/><action type="set_cursor_type" cursor_type="open_locked"/></reaction_1>
        <reaction_2><event type="take"/></reaction_2>
        <reaction_3><event type="take"/><action type="tooltip" lang_xml_path="a" position="1;1"/></reaction_3>
        </r>)");
    // reaction_2 has an event but no action, so the reading stops at n = 2 and the complete
    // reaction_3 is not reached.
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].event, click);
    EXPECT_EQ(read[0].action, set_state);
    EXPECT_FALSE(read[0].event_data);
    // The cast gives null if the action carries another payload type, so the assertion must come
    // before the fields are used.
    const auto* state = dynamic_cast<const ObjActionSetState*>(read[0].action_data.get());
    ASSERT_TRUE(state);
    EXPECT_EQ(state->obj_name, "door");
    EXPECT_EQ(state->state_index, 2);
    EXPECT_EQ(read[1].event, cursor_pointing);
    const auto* cursor = dynamic_cast<const ObjActionData_CursorType*>(read[1].action_data.get());
    ASSERT_TRUE(cursor);
    EXPECT_EQ(cursor->cursor_type, open_locked);
}

TEST(ObjReaction, MissingActionValuesAreLoggedAndDefaulted)
{
    const testsupport::ProcessLog log;
    const auto read = reactions_of(R"(<r>
        <reaction_0><event type="animation_has_played"/><action type="set_state"/></reaction_0>
        <reaction_1><event type="click"/><action type="tooltip" lang_xml_path="menu/tips/chest" position="12;-5"/></reaction_1>
        </r>)");
    ASSERT_EQ(read.size(), 2u);
    const auto* state = dynamic_cast<const ObjActionSetState*>(read[0].action_data.get());
    ASSERT_TRUE(state);
    EXPECT_EQ(state->obj_name, "");
    EXPECT_EQ(state->state_index, 0);
    EXPECT_EQ(log.count("EXPECT: Not exists value for: r/reaction_0/action/@state_index\n"), 1u);
    // Counting the bare prefix shows that the state_index report above is the sole one.
    EXPECT_EQ(log.count("EXPECT: "), 1u);  // an absent object name is no fault
    const auto* tip = dynamic_cast<const ObjActionTooltip*>(read[1].action_data.get());
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->lang_xml_path, "menu/tips/chest");
    EXPECT_EQ(tip->position, (vantr::math::Point2<int>{12, -5}));
}

TEST(ObjReaction, UnknownNamesStopTheReadingWithTheirTablePrefix)
{
    // Names are matched with their case: "Click" fails although "click" is a known event.
    const struct
    {
        const char* body;
        const char* message;
        const char* place; // the report's source, line and function
    } cases[] = {
        {R"(<r><reaction_0><event type="Click"/><action type="set_state" state_index="1"/></reaction_0></r>)",
         "Wrong obj_event_type: Click", "inc/logic/ObjEventId(39) : vantr::game::logic::obj_event_from_str : "},
        {R"(<r><reaction_0><event type="click"/><action type="open"/></reaction_0></r>)",
         "Wrong obj_action_type: open", "inc/logic/ObjActionId(37) : vantr::game::logic::obj_action_from_str : "},
        {R"(<r><reaction_0><event type="click"/><action type="set_cursor_type" cursor_type="Magnify"/></reaction_0></r>)",
         "Wrong cursor_type: Magnify", "logic/CursorType(29) : vantr::game::logic::cursor_type_from_str : "},
        // An absent cursor type is kept as the same failure with an empty name.
        {R"(<r><reaction_0><event type="click"/><action type="set_cursor_type"/></reaction_0></r>)",
         "Wrong cursor_type: ", "logic/CursorType(29) : vantr::game::logic::cursor_type_from_str : "},
    };
    for (const auto& c : cases) {
        // The log is made anew for each row. The last two rows expect the same place text, so one
        // log spanning the loop would count it twice at the end.
        const testsupport::ProcessLog log;
        EXPECT_EQ(failure_of(c.body), c.message) << c.body;
        EXPECT_EQ(log.count(c.place), 1u) << log.added();
    }
}

TEST(ObjReaction, EveryTableNameConverts)
{
    EXPECT_EQ(obj_event_from_str("animation_has_played"), animation_has_played);
    EXPECT_EQ(obj_action_from_str("tooltip"), tooltip);
    const char* cursors[] = {"usual", "candle", "match", "open", "open_locked", "magnify", "attach", "turn_on", "turn_off"};
    // The array stands in enum order, since each converted name is compared with its index:
    // "usual" must be 0 and "turn_off" 8. A name added to the array also needs the bound of 9
    // raised.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(cursor_type_from_str(cursors[i]), i);
}
