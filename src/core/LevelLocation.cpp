/*
 * Builds a level's folder path from its name and carries the record through a stream. The fields
 * must be read in the order write puts them, and the id is checked before the strings are taken.
 */
#include "core/LevelLocation.h"

#include "core/AutosaveFolders.h"
#include "vantr/IStream.h"
#include "vantr/OStream.h"
#include "vantr/TextualErrorInfo.h"
#include "lumora/ConfigValueReadOnly.h"

namespace vantr::game::core {

namespace {

const lumora::ConfigValueReadOnly<std::string> g_levels_dir("levels/@dir", "data/logic/levels");

} // namespace

// `name` in the initializers is the parameter, so the folder can be built before the member:
// "cave" under "data/logic/levels" gives "data/logic/levels/cave".
LevelLocation::LevelLocation(InternedString id, const std::string& name)
    : id(std::move(id)), folder(g_levels_dir.value() + "/" + name), name(name)
{
}

LevelLocation LevelLocation::from_name(const std::string& name)
{
    return LevelLocation(InternedString(), name);
}

void LevelLocation::write(io::OStream& stream) const
{
    stream.write_pod1(std::uint8_t{0});
    io::write_interned(stream, id);
    io::write_string(stream, folder);
    io::write_string(stream, name);
}

void LevelLocation::read(io::IStream& stream)
{
    std::uint8_t version = 0;
    stream.read_pod1(version);
    // Held in a local and stored last, so that a failed read leaves the former id in place.
    InternedString read_id;
    io::read_interned(stream, read_id);
    if (stream && !AutosaveFolders::valid_level_id(read_id)) {
        const TextualErrorInfo wrong("The level id of the save names no level.");
        stream.setstate(io::Stream::failbit, wrong);  // throws under the mask
        return;
    }
    io::read_string(stream, folder);
    io::read_string(stream, name);
    if (stream)
        id = read_id;
}

} // namespace vantr::game::core
