/*
 * Checks how a level's record is read from XML: the level's button id, then its numbered actions,
 * each with a record of the class that fits its type. Each test feeds a small document to
 * LevelDescriptor::load() and looks at the result, mostly through two helpers that load the level
 * and cast a record. Together they draw the line between input that is tolerated, such as gaps and
 * missing fields, and input that throws, such as an unknown type or a malformed number.
 */
#include "core/LevelActionData_Comics.h"
#include "core/LevelActionData_Dialog.h"
#include "core/LevelActionData_Game.h"
#include "core/LevelActionData_MiniGame.h"
#include "core/LevelActionData_ScenarioAction.h"
#include "core/LevelDescriptor.h"
#include "logic/XmlFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace vantr::game::core;

namespace {

// The level "level0" of a file whose root holds `body`.
LevelDescriptor level_of(const std::string& body)
{
    // A failed load is recorded as a test failure but does not stop the test; the level is
    // returned as it is.
    LevelDescriptor level;
    EXPECT_TRUE(level.load(xml_of(body), "level0"));
    return level;
}

template <class Record>
const Record& record_of(const LevelDescriptor& level, std::size_t index)
{
    // Both steps throw on a mismatch, at() for a missing action and the reference cast for a
    // record of another class, so a wrong kind cannot be read by accident. The reference is good
    // only while the record is held by a level.
    return dynamic_cast<const Record&>(*level.actions.at(index).data);
}

} // namespace

TEST(LevelActions, EveryKindReadsItsFields)
{
    // The five kinds stand in the order of their type values, 0 to 4, which lets the loop below
    // compare each type with its index.
    const LevelDescriptor level = level_of(R"(<level0 level_button_id="b">
        <action0 type="dialog" id="intro" background_level="hall" need_for_open_0="3" need_for_open_1="5"/>
        <action1 type="scenario_action" id="attic" image="pic"/>
        <action2 type="mini_game" mini_game_type="gears" id="g1"/>
        <action3 type="game" fname="data\Logic\Levels\hall"/>
        <action4 type="comics" images_folder="f" fragments_skin_path="menu/c"/>
    </level0>)");
    EXPECT_EQ(level.level_button_id, "b");
    ASSERT_EQ(level.actions.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(level.actions[std::size_t(i)].type, i);
    const auto& dialog = record_of<LevelActionData_Dialog>(level, 0);
    EXPECT_EQ(dialog.id, "intro");
    // The record holds a path made from the attribute: "hall" becomes "/dialogs/hall".
    EXPECT_EQ(dialog.background, "/dialogs/hall");
    EXPECT_EQ(dialog.need_for_open, (std::vector<unsigned>{3, 5}));
    EXPECT_EQ(record_of<LevelActionData_ScenarioAction>(level, 1).image, "pic");
    EXPECT_EQ(record_of<LevelActionData_MiniGame>(level, 2).mini_game_type, "gears");
    EXPECT_EQ(record_of<LevelActionData_MiniGame>(level, 2).id, "g1");
    EXPECT_EQ(record_of<LevelActionData_Game>(level, 3).fname, "data\\Logic\\Levels\\hall");
    EXPECT_EQ(record_of<LevelActionData_Comics>(level, 4).fragments_skin_path, "menu/c");
}

TEST(LevelActions, ActionsEndAtAGapOrAnElementWithoutType)
{
    EXPECT_TRUE(level_of(R"(<level0 level_button_id="b"/>)").actions.empty());
    // Actions are read by number from 0 until one is missing: action2 is absent, so action3 is not
    // reached and two remain.
    EXPECT_EQ(level_of(R"(<level0 level_button_id="b"><action0 type="game" fname="a"/>
        <action1 type="game" fname="b"/><action3 type="game" fname="d"/></level0>)")
                  .actions.size(),
              2u);
    // An element without a type ends the list just as a gap does, so the complete action2 after it
    // is dropped too.
    EXPECT_EQ(level_of(R"(<level0 level_button_id="b"><action0 type="game" fname="a"/>
        <action1 fname="b"/><action2 type="game" fname="c"/></level0>)")
                  .actions.size(),
              1u);
}

TEST(LevelActions, LevelWithoutButtonIdIsNoLevelAndStaysUntouched)
{
    LevelDescriptor level;
    level.level_button_id = "kept";
    // The button id decides whether this is a level at all. Without it load() returns false and
    // leaves the earlier id in place, and even the valid action0 is not added.
    EXPECT_FALSE(level.load(xml_of(R"(<level0><action0 type="game" fname="a"/></level0>)"), "level0"));
    EXPECT_EQ(level.level_button_id, "kept");
    EXPECT_TRUE(level.actions.empty());
}

TEST(LevelActions, IncompleteRecordsStayWithEmptyFields)
{
    const LevelDescriptor level = level_of(R"(<level0 level_button_id="b">
        <action0 type="game"/>
        <action1 type="mini_game" mini_game_type="gears"/>
        <action2 type="dialog" background_level="hall" need_for_open_0="3"/>
        <action3 type="dialog" id="d" need_for_open_1="5"/>
        <action4 type="comics" images_folder="f"/>
    </level0>)");
    ASSERT_EQ(level.actions.size(), 5u);
    EXPECT_EQ(record_of<LevelActionData_Game>(level, 0).fname, "");
    // The type was given, but the id was not, and the record then keeps neither. Callers can
    // therefore take a filled field as a sign that the required ones were present.
    EXPECT_EQ(record_of<LevelActionData_MiniGame>(level, 1).mini_game_type, "");
    const auto& no_id = record_of<LevelActionData_Dialog>(level, 2);
    EXPECT_EQ(no_id.id, "");
    EXPECT_EQ(no_id.background, "");
    EXPECT_TRUE(no_id.need_for_open.empty());
    const auto& gap = record_of<LevelActionData_Dialog>(level, 3);
    EXPECT_EQ(gap.background, "");
    // The numbering has to start at 0: need_for_open_1 alone gives an empty list, not a list of
    // one.
    EXPECT_TRUE(gap.need_for_open.empty());
    EXPECT_EQ(record_of<LevelActionData_Comics>(level, 4).images_folder, "");
}

TEST(LevelActions, UnknownTypeIsAHardFailureNamingTextAndPath)
{
    LevelDescriptor level;
    try {
        // Type names are case-sensitive, so "Game" is not "game". Unlike a missing type, which
        // only ends the list, an unknown one throws.
        level.load(xml_of(R"(<level0 level_button_id="b"><action0 type="Game" fname="a"/></level0>)"), "level0");
        FAIL() << "no failure";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Did not find type: Game LevelAction::path = level0/action0");
    }
}

TEST(LevelActions, NeedForOpenThatIsNoNumberIsAHardFailure)
{
    LevelDescriptor level;
    try {
        level.load(xml_of(R"(<level0 level_button_id="b"><action0 type="dialog" id="d" need_for_open_0="x"/></level0>)"),
                   "level0");
        // Reached only if load() did not throw. FAIL() returns from the test and throws nothing by
        // default, so the handler below does not catch it.
        FAIL() << "no failure";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "Cannot convert value to UInt");
    }
}

TEST(LevelActions, CopiesShareTheRecord)
{
    const LevelDescriptor level = level_of(R"(<level0 level_button_id="b"><action0 type="game" fname="a"/></level0>)");
    const LevelActionDescriptor copy = level.actions[0];
    // Compares addresses, not contents: a copied descriptor points to the same record, so a change
    // made through one would show in the other.
    EXPECT_EQ(copy.data.get(), level.actions[0].data.get());
}
