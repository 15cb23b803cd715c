#pragma once

#include "logic/DynObjStateInfo.h"

#include <string>
#include <vector>

namespace vantr::game::logic {

// The level file's description of one dynamic object, from which the
// object is made at level start.
class DynObjInfo
{
public:
    void write(io::OStream& stream) const;
    void read(io::IStream& stream);

    friend bool operator==(const DynObjInfo& a, const DynObjInfo& b) = default;

    std::string obj_name;  // catalogue name of the object's record
    std::string id;
    std::vector<DynObjStateInfo> states;
    bool locked = false;  // needs the item `key_name`
    std::string key_name;
    std::string mini_game_type;  // both mini-game strings must be set to count
    std::string mini_game_id;
};

// The smallest stored state, for checking list counts against the stream.
constexpr std::size_t kMinDynObjStateSize = 189;

void write_states(io::OStream& stream, const std::vector<DynObjStateInfo>& states);
void read_states(io::IStream& stream, std::vector<DynObjStateInfo>& states);

} // namespace vantr::game::logic
