/*
 * Checks the binary form of object records against stored byte fixtures. Version 1 bytes are read,
 * the fields are checked, and writing the record again must give the same bytes; version 0 bytes
 * are only read, to show what fills the fields they lack. Copies with a cut end, an oversized
 * count or a state index outside the states must be refused. The place position fixtures also
 * supply expected values for the larger records, so a change to that format shows up in several
 * tests.
 */
#include "LogicStreamKit.h"

#include "logic/DynObjInfo.h"
#include "logic/DynamicObj.h"
#include "logic/ObjCreationData.h"
#include "logic/StaticObj.h"
#include "support/ProcessLog.h"

#include <gtest/gtest.h>

using namespace vantr::game::logic;
using logic_test::fixture;
using logic_test::read_all;
using logic_test::written;

namespace {

PlacePosition position_of(const std::string& name)
{
    PlacePosition position;
    // EXPECT is used because the ASSERT macros need a function returning void. After a failed read
    // the position is still returned, and the calling test goes on.
    EXPECT_TRUE(read_all(fixture(name), position));
    return position;
}

// The same bytes with the four at `offset` replaced by a count the
// stream cannot hold.
std::string with_huge_count(std::string bytes, std::size_t offset)
{
    // Four bytes replace four, so the data behind the count keeps its place. Read with the low
    // byte first they make 0x40000000, or 1073741824 entries.
    return bytes.replace(offset, 4, logic_test::hex_bytes_of("00 00 00 40"));
}

// Whether the fixture without its last byte reads as a T.
template <class T>
bool reads_cut(const std::string& name)
{
    std::string cut = fixture(name);
    // pop_back needs a non-empty string, so the fixture must hold at least one byte.
    cut.pop_back();
    T value;
    return read_all(cut, value);
}

} // namespace

TEST(ObjCreationDataStream, VersionOneIsWrittenAndReadAndVersionZeroKeepsItsSinglePosition)
{
    const PlacePosition placed = position_of("place_position_v1.hex");
    const ObjCreationData record("lamp", "sh", {1.0f, 2.0f}, {placed}, "d1", true, -1);
    EXPECT_EQ(written(record), fixture("obj_creation_data_v1.hex"));
    ObjCreationData back;
    ASSERT_TRUE(read_all(fixture("obj_creation_data_v1.hex"), back));
    EXPECT_EQ(back, record);

    ObjCreationData old;
    ASSERT_TRUE(read_all(fixture("obj_creation_data_v0.hex"), old));
    // The size is asserted first because first_position also answers for an empty list, with the
    // default place, as the end of this test shows.
    ASSERT_EQ(old.positions.size(), 1u);
    EXPECT_EQ(old.first_position(), position_of("place_position_v0.hex"));
    EXPECT_EQ(old.number, 7);
    EXPECT_TRUE(old.parent_id.empty());

    // A place's record made for window 1 stands in window 1 everywhere.
    const ObjCreationData for_window("vase", record, 1);
    // The name is taken from the first argument, while the shadow name checked below is carried
    // over from `record`.
    EXPECT_EQ(for_window.obj_name, "vase");
    EXPECT_EQ(for_window.first_position().window_index(), 1);
    EXPECT_EQ(for_window.shadow_name, "sh");

    // A record without places says so and stands at the default place.
    const testsupport::ProcessLog log;
    EXPECT_EQ(ObjCreationData().first_position(), PlacePosition());
    EXPECT_EQ(log.count("EXPECT: !positions.empty()\n"), 1u);
}

TEST(MaterialObjStream, VersionOneKeepsStateAndPresentationsAndVersionZeroEndsAfterTheCreationRecord)
{
    StaticObj lamp;
    ASSERT_TRUE(read_all(fixture("material_obj_v1.hex"), lamp));
    EXPECT_EQ(lamp.name(), "lamp");
    EXPECT_EQ(lamp.shadow_name(), "sh");
    EXPECT_TRUE(lamp.light_on());
    EXPECT_EQ(lamp.state_index(), 2);
    // A lamp read on its own has no live parent, so users of parent() have to allow for an expired
    // one.
    EXPECT_TRUE(lamp.parent().expired());
    EXPECT_EQ(lamp.position(), position_of("place_position_v1.hex"));
    EXPECT_EQ(lamp.obj_creation_data().number, -1);
    EXPECT_EQ(written(lamp), fixture("material_obj_v1.hex"));

    StaticObj old;
    ASSERT_TRUE(read_all(fixture("material_obj_v0.hex"), old));
    EXPECT_EQ(old.name(), "lamp");
    // Version 0 has no bytes for the state index, so it is 0 here, against 2 in the version 1
    // fixture.
    EXPECT_EQ(old.state_index(), 0);
    EXPECT_FALSE(old.light_on());
    EXPECT_EQ(old.obj_creation_data().number, 7);
}

TEST(DynObjStateStream, VersionOneKeepsThePlaceIdAndVersionZeroHasNone)
{
    DynObjStateInfo state;
    ASSERT_TRUE(read_all(fixture("dyn_obj_state_v1.hex"), state));
    EXPECT_EQ(state.presentation, "open");
    EXPECT_EQ(state.place_id, 5);
    EXPECT_TRUE(state.separate_window);
    EXPECT_FALSE(state.movement.is_empty());
    EXPECT_EQ(written(state), fixture("dyn_obj_state_v1.hex"));

    DynObjStateInfo old;
    ASSERT_TRUE(read_all(fixture("dyn_obj_state_v0.hex"), old));
    EXPECT_EQ(old.presentation, "shut");
    // -1 stands for having no place id.
    EXPECT_EQ(old.place_id, -1);
    EXPECT_FALSE(old.separate_window);
    // The two differ in presentation, place_id and separate_window at once, so this does not show
    // which of these fields the comparison looks at.
    EXPECT_FALSE(old == state);
}

TEST(DynObjInfoStream, WrittenReadAndCompared)
{
    DynObjInfo record;
    ASSERT_TRUE(read_all(fixture("dyn_obj_info.hex"), record));
    EXPECT_EQ(record.obj_name, "box");
    EXPECT_EQ(record.id, "d1");
    ASSERT_EQ(record.states.size(), 1u);
    EXPECT_TRUE(record.locked);
    EXPECT_EQ(record.key_name, "key");
    EXPECT_EQ(record.mini_game_id, "m1");
    EXPECT_EQ(written(record), fixture("dyn_obj_info.hex"));

    DynObjInfo other = record;
    EXPECT_EQ(other, record);
    // Only the alphas inside one state's movement change, so the comparison has to reach down to
    // them. This needs a fixture whose movement has alphas; clearing an empty list would leave the
    // records equal.
    other.states[0].movement.alphas.clear();
    EXPECT_FALSE(other == record);

    // The state count after version, name "box" and id "d1".
    DynObjInfo refused;
    // Offset 14 is 1 version byte, 4 + 3 for the length and text of "box", and 4 + 2 for "d1".
    // Changing the name or id in the fixture moves the count, and this offset must follow.
    EXPECT_FALSE(read_all(with_huge_count(fixture("dyn_obj_info.hex"), 14), refused));
    EXPECT_TRUE(refused.states.empty());
}

TEST(DynamicObjStream, StatesOfBothVersionsAndTheStateRecordAreRead)
{
    DynamicObj box;
    ASSERT_TRUE(read_all(fixture("dynamic_obj.hex"), box));
    EXPECT_EQ(box.name(), "box");
    EXPECT_EQ(box.id(), "d1");
    ASSERT_EQ(box.states().size(), 2u);
    // The states carry versions of their own within one object: the first keeps its place id, the
    // second is of version 0 and gets -1.
    EXPECT_EQ(box.states()[0].place_id, 5);
    EXPECT_EQ(box.states()[1].place_id, -1);
    EXPECT_EQ(box.state().mode, 2);
    EXPECT_EQ(box.state().index, 1);
    EXPECT_TRUE(box.state().enable);
    EXPECT_TRUE(box.state().locked);
    EXPECT_EQ(box.key_name(), "key");
    // state().index is 1, which selects the second state, "shut".
    EXPECT_EQ(box.current_state().presentation, "shut");

    // Written again, both states are of version 1 and read back the same.
    DynamicObj again;
    ASSERT_TRUE(read_all(written(box), again));
    EXPECT_EQ(again.states(), box.states());
    // The output is compared with that of `box` and not with the fixture, in which one state is
    // still of version 0.
    EXPECT_EQ(written(again), written(box));
}

TEST(ObjStreams, TruncatedCopiesAndStateIndicesOutsideTheStatesAreRefused)
{
    EXPECT_FALSE(reads_cut<ObjCreationData>("obj_creation_data_v1.hex"));
    EXPECT_FALSE(reads_cut<StaticObj>("material_obj_v1.hex"));
    EXPECT_FALSE(reads_cut<DynObjInfo>("dyn_obj_info.hex"));
    EXPECT_FALSE(reads_cut<DynamicObj>("dynamic_obj.hex"));

    // State index 2 of two states.
    std::string bytes = fixture("dynamic_obj.hex");
    // The record is 1 leading byte, mode 2 and index 1 as four bytes each with the low byte first,
    // then enable and locked.
    const std::string state_record = logic_test::hex_bytes_of("00 02 00 00 00 01 00 00 00 01 01");
    const std::size_t at = bytes.find(state_record);
    // Without this stop a failed search would make the write below index far outside the string.
    ASSERT_NE(at, std::string::npos);
    // 1 + 4 bytes precede the index, so at + 5 is its low byte. With two states the highest valid
    // index is 1.
    bytes[at + 5] = 2;
    DynamicObj refused;
    EXPECT_FALSE(read_all(bytes, refused));
    // The refused object does not show the two states of the stream, and its index 0 still names a
    // state that exists.
    EXPECT_EQ(refused.states().size(), 1u);
    EXPECT_EQ(refused.state().index, 0);
}
