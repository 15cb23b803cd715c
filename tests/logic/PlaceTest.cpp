/*
 * Checks sets of keys and the places that objects can occupy, both as streams and in use. The
 * stream tests write a value, compare it with a fixture, read it back, and cover older versions
 * and damaged copies. The remaining tests tie a place to a dynamic object: its list of positions
 * then follows the number of the object's states, and the object's current state picks the
 * position in use. The helpers supply the key set and the position that the fixtures also contain.
 */
#include "LogicStreamKit.h"
#include "TestLevel.h"

#include "logic/DynamicObj.h"
#include "logic/DynamicObjData.h"
#include "logic/Place.h"
#include "support/ProcessLog.h"

#include <gtest/gtest.h>

using namespace vantr::game::logic;
using logic_test::fixture;
using logic_test::hex_bytes_of;
using logic_test::read_all;
using logic_test::written;

namespace {

PlacePosition position_v1()
{
    PlacePosition position;
    EXPECT_TRUE(read_all(fixture("place_position_v1.hex"), position));
    return position;
}

// Added out of order and with "shelf" twice, so the tests show that the set sorts its keys and
// drops the duplicate.
KeysHolder floor_and_shelf()
{
    KeysHolder keys;
    keys.add("shelf");
    keys.add("floor");
    keys.add("shelf");
    return keys;
}

// The bytes with the four at `offset` replaced by a count the stream cannot hold.
std::string with_huge_count(std::string bytes, std::size_t offset)
{
    // The four bytes are 0x3fffffff, a count of 1073741823, lowest byte first.
    return bytes.replace(offset, 4, hex_bytes_of("ff ff ff 3f"));
}

} // namespace

TEST(KeysHolder, WrittenInSetOrderAndReadBackEqual)
{
    const KeysHolder keys = floor_and_shelf();
    EXPECT_EQ(written(keys), fixture("keys_holder.hex"));
    KeysHolder back;
    // This key must vanish, which shows that reading replaces the old content instead of adding to
    // it.
    back.add("stale");
    ASSERT_TRUE(read_all(fixture("keys_holder.hex"), back));
    EXPECT_TRUE(back.equals(keys));
    EXPECT_FALSE(back.contains("stale"));

    EXPECT_EQ(written(KeysHolder{}), hex_bytes_of("00  00 00 00 00"));

    // Duplicates in a stream collapse.
    KeysHolder doubled;
    // After the leading byte comes a count of 2, then twice a length of 1 and the letter "a" (61).
    // The count in the stream may therefore exceed the size of the set.
    ASSERT_TRUE(read_all(hex_bytes_of("00 02 00 00 00  01 00 00 00 61  01 00 00 00 61"), doubled));
    EXPECT_EQ(doubled.keys().size(), 1u);
}

TEST(KeysHolder, ContainsAllAndEquals)
{
    const KeysHolder both = floor_and_shelf();
    // The empty set is contained in any set, so a place without keys asks for nothing here.
    EXPECT_TRUE(both.contains_all(KeysHolder{}));
    EXPECT_TRUE(both.contains_all(KeysHolder("floor")));
    EXPECT_FALSE(KeysHolder("floor").contains_all(both));
    EXPECT_FALSE(both.equals(KeysHolder("floor")));
    // Keys compare as bytes: letter case matters.
    EXPECT_FALSE(both.contains("Floor"));
    KeysHolder emptied = both;
    emptied.clear();
    EXPECT_TRUE(emptied.empty());
    EXPECT_TRUE(both.contains("floor"));  // the copy owned its own set
}

TEST(KeysHolder, DumpWritesTheHeadingAndOneLinePerKey)
{
    const testsupport::ProcessLog log;
    floor_and_shelf().dump();
    const std::string text = log.added();
    const std::size_t heading = text.find("Dumping keys...\n");
    ASSERT_NE(heading, std::string::npos);
    EXPECT_LT(heading, text.find("floor\n"));
    EXPECT_LT(text.find("floor\n"), text.find("shelf\n"));
}

TEST(PlaceStream, VersionFiveIsWrittenAndReadBack)
{
    Place place(7, position_v1());
    place.keys = floor_and_shelf();
    place.m_obj_creation_data = ObjCreationData("lamp", "sh", {1.0f, 2.0f}, {position_v1()}, "d1", true, -1);
    // Set to false because a new place starts with true; otherwise a flag lost in the stream would
    // go unnoticed.
    place.editor_flag = false;
    EXPECT_EQ(written(place), fixture("place_v5.hex"));
    Place back;
    ASSERT_TRUE(read_all(fixture("place_v5.hex"), back));
    EXPECT_EQ(back, place);
}

TEST(PlaceStream, OlderVersionsKeepTheDefaultsOfWhatTheyDoNotStore)
{
    struct Case
    {
        const char* fixture;
        int id;
        bool flag;
        int score_group;
        bool editor_flag;
        bool everpresent;
    };
    // A column changes at the version that first stores its value: the light flag in 1, the number
    // in 2, the editor and everpresent flags in 3, the id in 4. Rows above that show the default,
    // such as -1 for the id.
    const Case cases[] = {
        {"place_v0.hex", -1, false, 0, true, true}, {"place_v1.hex", -1, true, 0, true, true},
        {"place_v2.hex", -1, true, 3, true, true},  {"place_v3.hex", -1, true, 3, false, false},
        {"place_v4.hex", 9, true, 3, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        Place place;
        ASSERT_TRUE(read_all(fixture(c.fixture), place));
        EXPECT_EQ(place.id, c.id);
        EXPECT_EQ(place.m_obj_creation_data.light_on, c.flag);
        EXPECT_EQ(place.m_obj_creation_data.number, c.score_group);
        EXPECT_EQ(place.editor_flag, c.editor_flag);
        EXPECT_EQ(place.everpresent, c.everpresent);
        EXPECT_EQ(place.parent_id(), "d1");
        EXPECT_EQ(place.obj_name(), "lamp");
        EXPECT_EQ(place.m_obj_creation_data.shadow_name, "sh");
        EXPECT_EQ(place.m_obj_creation_data.positions, std::vector<PlacePosition>{position_v1()});
        EXPECT_TRUE(place.keys.equals(floor_and_shelf()));
    }
}

TEST(PlaceStream, TruncatedAndHugeCountCopiesFail)
{
    for (const char* name : {"place_v0.hex", "place_v3.hex", "place_v4.hex", "place_v5.hex", "keys_holder.hex"}) {
        SCOPED_TRACE(name);
        std::string cut = fixture(name);
        cut.pop_back();
        Place place;
        KeysHolder keys;
        EXPECT_FALSE(std::string(name) == "keys_holder.hex" ? read_all(cut, keys) : read_all(cut, place));
    }
    KeysHolder keys;
    EXPECT_FALSE(read_all(with_huge_count(fixture("keys_holder.hex"), 1), keys));
    Place place;
    // The key count of version 5 (after version and id), and the positions'
    // real count after the -2 marker of version 4 (after version, parent id, marker).
    EXPECT_FALSE(read_all(with_huge_count(fixture("place_v5.hex"), 6), place));
    // Offset 11 is 1 version byte, 4 length bytes and the 2 letters of "d1", then the 4 bytes of
    // the marker. Offset 6 in the check above is 1 version byte, 4 for the id and the key set's
    // own leading byte.
    EXPECT_FALSE(read_all(with_huge_count(fixture("place_v4.hex"), 11), place));
}

TEST(Place, ParentingResizesThePositionsPerStateAndDetachingKeepsTheFirst)
{
    DynamicObj box;
    box.set_id("d1");
    box.set_states(std::vector<DynObjStateInfo>(4));

    PlacePosition second = position_v1();
    second.set_window(1);
    Place place(3, position_v1());
    place.m_obj_creation_data.positions.push_back(second);
    // The box has 4 states and the place 2 positions, so 2 are added. They are copies of the first
    // position, not of the last, while the existing two stay as they are.
    place.set_parent_dyn_obj(&box);
    EXPECT_EQ(place.parent_id(), "d1");
    EXPECT_EQ(place.m_obj_creation_data.positions,
              (std::vector<PlacePosition>{position_v1(), second, position_v1(), position_v1()}));

    place.set_parent_dyn_obj(nullptr);
    EXPECT_TRUE(place.parent_id().empty());
    EXPECT_EQ(place.m_obj_creation_data.positions, std::vector<PlacePosition>{position_v1()});

    // Built directly on an owner, a place gets the given position once per state, here 4 times.
    const Place riding(4, box, second);
    EXPECT_EQ(riding.m_obj_creation_data.positions, std::vector<PlacePosition>(4, second));

    // A place without positions gets one default position, after a soft check.
    Place bare;
    const testsupport::ProcessLog log;
    bare.set_parent_dyn_obj(&box);
    EXPECT_EQ(log.count("EXPECT: !m_obj_creation_data.positions.empty()\n"), 1u);
    EXPECT_EQ(bare.m_obj_creation_data.positions, std::vector<PlacePosition>(4));
}

TEST(Place, CurrentPositionFollowsTheOwnersState)
{
    logic_test::TestLevel level;
    auto record = std::make_shared<DynamicObjData>();
    record->name = "box";
    // The record goes into the catalogue under the name that box.obj_name refers to, before the
    // level starts and creates the object.
    level.creator.catalogue->data()->objs["box"] = record;
    DynObjInfo box;
    box.obj_name = "box";
    box.id = "d1";
    box.states.resize(3);
    level.marking.dyn_objs().push_back(box);
    level.start();
    const std::shared_ptr<DynamicObj> owner = level.game.dyn_obj("d1").lock();
    ASSERT_TRUE(owner);
    // Two steps lead from state 0 to state 2. The window numbers below equal their position's
    // index, so window 2 proves that the third position was chosen.
    owner->next_state();
    owner->next_state();

    std::vector<PlacePosition> positions(3, position_v1());
    for (int i = 0; i < 3; ++i)
        positions[std::size_t(i)].set_window(i);
    Place place(1, *owner, {});
    place.m_obj_creation_data.positions = positions;
    EXPECT_EQ(place.position_curr(level.game).window_index(), 2);

    // Without an owner there is no state to follow, and the place's single position is used.
    Place free_standing(2, positions[1]);
    EXPECT_EQ(free_standing.position_curr(level.game).window_index(), 1);
}
