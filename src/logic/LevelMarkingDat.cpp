// The level description's data file ("<level>.dat"): the places and the
// dynamic-object records the place editor keeps beside the level.
#include "logic/LevelMarking.h"

#include "logic/ListCount.h"
#include "platform/files/FileHandle.h"
#include "platform/system/CodePage.h"
#include "vantr/AbstractFile.h"
#include "vantr/Expect.h"
#include "vantr/File.h"
#include "vantr/IArcStream.h"
#include "vantr/OFStream.h"
#include "vantr/TextualErrorInfo.h"
#include "vantr/Throw.h"

#include <limits>
#include <set>

namespace vantr::game::logic {

namespace {

// Readers branch on this number: below 3 there are no dynamic-object records, and from 4 on the
// place id counter follows them.
constexpr std::uint8_t kDatVersion = 4;
// The smallest stored place (version 0 without positions or keys) and
// dynamic-object record (no states), for checking counts against the file.
constexpr std::size_t kMinPlaceSize = 30;
constexpr std::size_t kMinDynObjInfoSize = 26;

// Reads a list of an older layout that nothing uses any more.
void skip_list(io::IStream& stream, std::size_t element_size)
{
    std::uint32_t count = 0;
    if (!read_list_count(stream, count, element_size))
        return;
    std::uint8_t byte = 0;
    // The product is taken in 64 bits so that a large count cannot wrap; 3 elements of 16 bytes
    // skip 48 bytes. A failing stream ends the loop early.
    for (std::uint64_t i = 0; i < std::uint64_t(count) * element_size && stream; ++i)
        stream.read_pod1(byte);
}

void write_records(io::OStream& stream, const std::vector<DynObjInfo>& records)
{
    write_list(stream, records, [](io::OStream& out, const DynObjInfo& record) { record.write(out); });
}

void read_records(io::IStream& stream, std::vector<DynObjInfo>& records)
{
    read_list(stream, records, kMinDynObjInfoSize, [](io::IStream& in, DynObjInfo& record) { record.read(in); });
}

} // namespace

bool LevelMarking::read_dat_file(const std::string& path)
{
    // Through the archive layer, which also tells whether the file is there.
    io::IArcStream in;
    // Errors are left in the stream's state rather than thrown, so a missing file and a damaged
    // one can be told apart below.
    in.exceptions(0);
    in.open(path, AbstractFile::kIn | AbstractFile::kBinary, 0);
    // No buffer means there is no data file, which is no error: the caller then uses the level
    // file's records.
    if (!in.buffer())
        return false;
    if (in)
        read_dat(in);
    if (!in)
        VANTR_THROW_RUNTIME_ERROR("Damaged level data file " + path);
    return true;
}

void LevelMarking::save_dat() const
{
    const std::string path = m_fname + ".dat";
    const std::string temporary = path + ".tmp";
    bool saved = false;
    try {
        // The stream lives inside the try block, so it is destroyed before the temporary file is
        // removed, even when a write throws.
        io::OFStream out;
        io::open_for_writing(out, temporary, platform::open_mode::kOut | platform::open_mode::kTrunc, 0);
        out.write_pod1(kDatVersion);
        write_list(out, m_places, [](io::OStream& stream, const Place& place) { place.write(stream); });
        // The records in use come first, then the level file's; load() later compares that second
        // list with the level file to decide whether the first still applies.
        write_records(out, m_dyn_objs);
        write_records(out, m_xml_dyn_objs);
        out.write_pod4(std::int32_t(m_next_place_id));
        // Closed before the state is tested, so that an error in writing out the last data still
        // prevents the replacement.
        out.close();
        saved = out && File::replace(temporary, path);
    } catch (const std::exception&) {
        saved = false;
    }
    if (!saved) {
        File::remove(temporary);
        VANTR_THROW_RUNTIME_ERROR("Cannot write " + path);
    }
}

void LevelMarking::read_dat(io::IStream& stream)
{
    std::uint8_t version = 0;
    stream.read_pod1(version);
    if (version == 0) {
        skip_list(stream, 16);
        skip_list(stream, 8);
    }
    read_list(stream, m_places, kMinPlaceSize, [](io::IStream& in, Place& place) { place.read(in); });
    // Only version 2 has these two lists; versions 1 and 3 go straight on from the places.
    if (version == 2) {
        skip_list(stream, 4);
        skip_list(stream, 4);
    }
    if (version < 3) {
        // Older files carry no records, so lists left from an earlier load must go, or they could
        // be taken for this file's.
        m_dat_dyn_objs.clear();
        m_dat_xml_dyn_objs.clear();
    } else {
        read_records(stream, m_dat_dyn_objs);
        read_records(stream, m_dat_xml_dyn_objs);
    }
    if (version > 3)
        stream.read_pod4(m_next_place_id);
    // Runs after the counter is read, since new ids are drawn from it. The failure set here makes
    // read_dat_file() report the file as damaged.
    if (!fix_place_ids())
        stream.setstate(io::Stream::failbit, TextualErrorInfo("The next place id has no id left to give."));
}

void LevelMarking::set_places(const std::vector<Place>& places)
{
    // places() hands out this very list, so a caller may pass it back; then there is nothing to
    // copy.
    if (&places != &m_places)
        m_places = places;
}

bool LevelMarking::fix_place_ids()
{
    // The first place with an id keeps it. Ids 5, 5 with the counter at 9 become 5, 9, and the
    // counter moves to 10.
    std::set<int> seen;
    bool changed = false;
    for (Place& place : m_places) {
        if (seen.count(place.id) != 0) {
            // Tested before the increment, which would overflow at the largest int. Places
            // renumbered up to this point keep their new ids.
            if (m_next_place_id == std::numeric_limits<int>::max())
                return false;
            place.id = m_next_place_id++;
            changed = true;
        }
        seen.insert(place.id);
    }
    if (changed)
        expect_failed(platform::utf8_to_ansi("Есть точки разметки с одинаковым ID. ID скорректированы").c_str());
    return true;
}

} // namespace vantr::game::logic
