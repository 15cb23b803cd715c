/*
 * Feeds stored byte fixtures and freshly saved files through the data-file reader of a level's
 * marking, then compares the places, the two lists of dynamic objects and the id counter that come
 * out. Broken input is made by editing a good fixture in memory: a byte cut off, a huge count, a
 * counter at its limit. A save is judged by reading its file into a second marking, a failed save
 * by the old file's unchanged bytes.
 */
#include "LogicStreamKit.h"
#include "TestLevel.h"

#include "logic/LevelMarking.h"
#include "platform/files/FileHandle.h"
#include "platform/system/CodePage.h"
#include "support/ProcessLog.h"
#include "support/TempDir.h"
#include "vantr/IArcStream.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace vantr::game::logic;
using logic_test::fixture;
using logic_test::read_all;

namespace {

const std::string kDuplicateIds =
    "EXPECT: " + platform::utf8_to_ansi("Есть точки разметки с одинаковым ID. ID скорректированы") + "\n";

// A LevelMarking reads through `read_dat`, as the stream kit reads objects.
struct DatReader
{
    void read(vantr::io::IStream& stream) { marking.read_dat(stream); }
    LevelMarking marking;
};

std::vector<int> ids(const LevelMarking& marking)
{
    std::vector<int> result;
    for (const Place& place : marking.places())
        result.push_back(place.id);
    return result;
}

DynObjInfo record()
{
    DynObjInfo box;
    EXPECT_TRUE(read_all(fixture("dyn_obj_info.hex"), box));
    return box;
}

} // namespace

TEST(LevelDat, EveryVersionReadsWhatItStores)
{
    struct Case
    {
        const char* fixture;
        std::vector<int> ids;
        std::size_t dat_records;
        std::size_t dat_xml_records;
        int next_place_id;
        bool warned;
    };
    const Case cases[] = {
        {"dat_v0.hex", {-1}, 0, 0, 0, false},
        {"dat_v1.hex", {-1}, 0, 0, 0, false},
        {"dat_v2.hex", {-1}, 0, 0, 0, false},
        // Two places without ids: the second takes the counter, which such files do not store.
        {"dat_v3.hex", {-1, 0}, 0, 1, 1, true},
        // Two places with id 7 and the counter 12: the second becomes 12.
        {"dat_v4.hex", {7, 12}, 1, 0, 13, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        DatReader reader;
        // The list starts with one record, so the expected size 0 for versions 0 to 3 shows that a
        // read drops what was there before.
        reader.marking.dat_dyn_objs() = {record()};
        const testsupport::ProcessLog log;
        ASSERT_TRUE(read_all(fixture(c.fixture), reader));
        EXPECT_EQ(ids(reader.marking), c.ids);
        EXPECT_EQ(reader.marking.dat_dyn_objs().size(), c.dat_records);
        EXPECT_EQ(reader.marking.dat_xml_dyn_objs().size(), c.dat_xml_records);
        // Asking for the id also advances the counter, so a reader is asked once. For dat_v4.hex
        // the stored 12 goes to the second place and 13 is left.
        EXPECT_EQ(reader.marking.next_place_id(), c.next_place_id);
        EXPECT_EQ(log.count(kDuplicateIds), c.warned ? 1u : 0u);
        EXPECT_EQ(reader.marking.places().front().obj_name(), "lamp");
    }
}

TEST(LevelDat, TruncatedAndHugeCountCopiesFail)
{
    for (const char* name : {"dat_v0.hex", "dat_v2.hex", "dat_v3.hex", "dat_v4.hex"}) {
        SCOPED_TRACE(name);
        std::string cut = fixture(name);
        cut.pop_back();
        DatReader reader;
        EXPECT_FALSE(read_all(cut, reader));
    }
    struct Huge
    {
        const char* fixture;
        std::size_t offset;
    };
    // The 16-byte list of version 0, the places' real count after the marker.
    for (const Huge& h : {Huge{"dat_v0.hex", 1}, Huge{"dat_v4.hex", 5}}) {
        SCOPED_TRACE(h.fixture);
        std::string huge = fixture(h.fixture);
        // In little-endian order these bytes are 1073741823. At 16 bytes an entry that would be
        // almost 16 GiB, so the read has to fail on the count and not try to hold the list.
        huge.replace(h.offset, 4, logic_test::hex_bytes_of("ff ff ff 3f"));
        DatReader reader;
        EXPECT_FALSE(read_all(huge, reader));
    }
    // A counter that cannot give the duplicate id a new one.
    std::string full = fixture("dat_v4.hex");
    // The counter is the file's last four bytes; here it becomes 2147483647, the largest int,
    // which cannot be advanced after being given out.
    full.replace(full.size() - 4, 4, logic_test::hex_bytes_of("ff ff ff 7f"));
    DatReader reader;
    EXPECT_FALSE(read_all(full, reader));
}

TEST(LevelDat, SavedFileReadsBackAndAFailedSaveKeepsTheOldFile)
{
    const testsupport::TempDir dir;
    logic_test::TestLevel level;
    level.start();
    testsupport::write_file(dir.file("hall.xml"), testsupport::read_file(level.creator.level + ".xml"));
    LevelMarking saved;
    // save_dat takes no path, so the marking must first be loaded from the place where its data
    // file is to go.
    saved.load(level.game, dir.file("hall"), false);
    DatReader source;
    ASSERT_TRUE(read_all(fixture("dat_v4.hex"), source));
    saved.places() = source.marking.places();
    saved.dyn_objs() = {record()};
    saved.xml_dyn_objs() = {record(), record()};
    // These calls hand out 0 to 19, which leaves 20 to be stored and read back below.
    for (int i = 0; i < 20; ++i)
        saved.next_place_id();
    saved.save_dat();

    DatReader back;
    {
        vantr::io::IArcStream in;
        in.open(dir.file("hall.dat"), platform::open_mode::kIn, 0);
        back.read(in);
        EXPECT_TRUE(in);
    }
    EXPECT_EQ(back.marking.places(), saved.places());
    EXPECT_EQ(back.marking.dat_dyn_objs(), saved.dyn_objs());
    EXPECT_EQ(back.marking.dat_xml_dyn_objs(), saved.xml_dyn_objs());
    EXPECT_EQ(back.marking.next_place_id(), 20);
    EXPECT_FALSE(std::filesystem::exists(dir.file("hall.dat.tmp")));

    // A level whose ".dat" cannot be written: a folder stands in the way of
    // the temporary file. The error names the file; the old file stays.
    const std::string before = testsupport::read_file(dir.file("hall.dat"));
    // The inner folder keeps "hall.dat.tmp" from being empty, so a plain remove cannot clear it
    // out of the way.
    std::filesystem::create_directories(dir.file("hall.dat.tmp/x"));
    // With the places gone, a save that went through after all would change the file's bytes.
    saved.places().clear();
    try {
        saved.save_dat();
        ADD_FAILURE() << "no failure";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot write " + dir.file("hall.dat"));
    }
    EXPECT_EQ(testsupport::read_file(dir.file("hall.dat")), before);
}

TEST(LevelDat, SetPlacesCopiesAnotherListAndIgnoresItsOwn)
{
    LevelMarking marking;
    DatReader source;
    ASSERT_TRUE(read_all(fixture("dat_v4.hex"), source));
    marking.set_places(source.marking.places());
    EXPECT_EQ(marking.places(), source.marking.places());
    // The argument refers to the marking's own list. Clearing the list before copying would lose
    // both places, ids 7 and 12.
    marking.set_places(marking.places());
    EXPECT_EQ(marking.places().size(), 2u);
}
