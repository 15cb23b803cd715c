/*
 * Streams a dynamic object's level record one field after another. The reader takes the fields
 * back in exactly the order the writer put them, so the two must change together. The state lists
 * go through shared helpers, which DynamicObj also uses for its own saved states.
 */
#include "logic/DynObjInfo.h"

#include "logic/ListCount.h"

namespace vantr::game::logic {

void write_states(io::OStream& stream, const std::vector<DynObjStateInfo>& states)
{
    write_list(stream, states, [](io::OStream& out, const DynObjStateInfo& state) { state.write(out); });
}

void read_states(io::IStream& stream, std::vector<DynObjStateInfo>& states)
{
    read_list(stream, states, kMinDynObjStateSize, [](io::IStream& in, DynObjStateInfo& state) { state.read(in); });
}

void DynObjInfo::write(io::OStream& stream) const
{
    stream.write_pod1(std::uint8_t{0});
    io::write_string(stream, obj_name);
    io::write_string(stream, id);
    write_states(stream, states);
    stream.write_pod1(locked);
    io::write_string(stream, key_name);
    io::write_string(stream, mini_game_type);
    io::write_string(stream, mini_game_id);
}

void DynObjInfo::read(io::IStream& stream)
{
    // Read only to move past the byte: the writer puts 0 here, and no field below depends on it.
    std::uint8_t version = 0;
    stream.read_pod1(version);
    io::read_string(stream, obj_name);
    io::read_string(stream, id);
    read_states(stream, states);
    stream.read_pod1(locked);
    io::read_string(stream, key_name);
    io::read_string(stream, mini_game_type);
    io::read_string(stream, mini_game_id);
}

} // namespace vantr::game::logic
