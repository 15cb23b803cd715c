#include "logic/LevelMarking.h"

#include "logic/ListCount.h"
#include "platform/files/FileHandle.h"
#include "platform/system/CodePage.h"
#include "platform/system/Rand.h"
#include "vantr/Expect.h"
#include "vantr/File.h"
#include "vantr/OFStream.h"
#include "vantr/Throw.h"
#include "vantr/lumora/ConfigValueReadOnly.h"

#include <map>
#include <set>

namespace vantr::game::logic {

namespace {

const lumora::ConfigValueReadOnly<std::string> g_play_mode_prefer("debug/@play_mode_prefer", "");

constexpr std::uint8_t kDatVersion = 4;
// The smallest stored place (version 0 without positions or keys) and
// dynamic-object record (no states), for checking counts against the file.
constexpr std::size_t kMinPlaceSize = 30;
constexpr std::size_t kMinDynObjRecordSize = 26;

// Reads a list of an older layout that nothing uses any more.
void skip_list(io::IStream& stream, std::size_t element_size)
{
    std::uint32_t count = 0;
    if (!read_list_count(stream, count, element_size))
        return;
    std::uint8_t byte = 0;
    for (std::uint64_t i = 0; i < std::uint64_t(count) * element_size && stream; ++i)
        stream.read_pod1(byte);
}

void write_records(io::OStream& stream, const std::vector<DynObjInfo>& records)
{
    write_list(stream, records, [](io::OStream& out, const DynObjInfo& record) { record.write(out); });
}

void read_records(io::IStream& stream, std::vector<DynObjInfo>& records)
{
    read_list(stream, records, kMinDynObjRecordSize, [](io::IStream& in, DynObjInfo& record) { record.read(in); });
}

std::map<std::string, LevelMarking>& levels()
{
    static std::map<std::string, LevelMarking> registered;
    return registered;
}

} // namespace

void LevelMarking::register_level(const std::string& name, const LevelMarking& level)
{
    levels()[name] = level;
}

void LevelMarking::load_file(Game* game, const std::string& name, bool check)
{
    *this = LevelMarking();
    m_file_name = name;
    load(game, check);
}

void LevelMarking::load(Game*, bool)
{
    const auto found = levels().find(m_file_name);
    if (found == levels().end())
        VANTR_THROW_RUNTIME_ERROR("Cannot find the level " + m_file_name);
    const std::string name = m_file_name;
    *this = found->second;
    m_file_name = name;
}

const PlayParams& LevelMarking::play_params_rand() const
{
    const std::string& prefer = g_play_mode_prefer.value();
    if (!prefer.empty()) {
        const PlayMode mode = play_mode_from_str(prefer);
        for (const PlayParams& params : play_params_sets)
            if (params.play_mode == mode)
                return params;
    }
    if (play_params_sets.empty())
        VANTR_THROW_RUNTIME_ERROR("LevelMarking::m_play_params.empty()");
    return play_params_sets[std::size_t(platform::rand()) % play_params_sets.size()];
}

void LevelMarking::save_dat() const
{
    const std::string path = m_file_name + ".dat";
    const std::string temporary = path + ".tmp";
    bool saved = false;
    try {
        io::OFStream out;
        io::open_for_writing(out, temporary, platform::open_mode::kOut | platform::open_mode::kTrunc, 0);
        out.write_pod1(kDatVersion);
        write_list(out, places, [](io::OStream& stream, const Place& place) { place.write(stream); });
        write_records(out, dyn_obj_records);
        write_records(out, xml_dyn_obj_records);
        out.write_pod4(std::int32_t(m_next_place_id));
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
    read_list(stream, places, kMinPlaceSize, [](io::IStream& in, Place& place) { place.read(in); });
    if (version == 2) {
        skip_list(stream, 4);
        skip_list(stream, 4);
    }
    if (version < 3) {
        dat_dyn_obj_records.clear();
        dat_xml_dyn_obj_records.clear();
    } else {
        read_records(stream, dat_dyn_obj_records);
        read_records(stream, dat_xml_dyn_obj_records);
    }
    if (version > 3)
        stream.read_pod4(m_next_place_id);
    fix_place_ids();
}

void LevelMarking::set_places(const std::vector<Place>& places)
{
    if (&places != &this->places)
        this->places = places;
}

void LevelMarking::fix_place_ids()
{
    std::set<int> seen;
    bool changed = false;
    for (Place& place : places) {
        if (seen.count(place.id) != 0) {
            place.id = m_next_place_id++;
            changed = true;
        }
        seen.insert(place.id);
    }
    // The level files' texts are in the narrow code page, and so is the log.
    if (changed)
        expect_failed(platform::utf8_to_ansi("Есть точки разметки с одинаковым ID. ID скорректированы").c_str());
}

GeneratedObjs LevelMarking::generate_objs(const PlayParams& params) const
{
    if (!generator)
        return {};
    return generator(*this, params);
}

} // namespace vantr::game::logic
