#pragma once

#include "logic/KeysHolder.h"
#include "logic/ObjCreationData.h"

namespace vantr::game::logic {

class DynamicObj;
class Game;

// A markable spot of a level: the filling at level start puts a catalogue
// object there. A free-standing place stands at its first position; a place
// owned by a dynamic object has one position per state of its owner.
class Place
{
public:
    Place() = default;
    // A place riding on `dyn_obj`: one copy of `position` per state.
    Place(int id, const DynamicObj& dyn_obj, const PlacePosition& position);
    Place(int id, const PlacePosition& position);

    const std::string& parent_id() const { return m_obj_creation_data.parent_id; }
    const std::string& obj_name() const { return m_obj_creation_data.obj_name; }

    // The first position, or for an owned place the one of its owner's
    // current state in `game` (the first, after a soft check, when the
    // owner is missing or has more states than the place has positions).
    const PlacePosition& position_curr(const Game& game) const;
    // Attaches the place to `dyn_obj` (one position per state, new ones
    // copied from the first) or, with none, detaches it to its first position.
    void set_parent_dyn_obj(const DynamicObj* dyn_obj);

    // Written as version 5; versions 0 to 4 are read too.
    void write(io::OStream& stream) const;
    void read(io::IStream& stream);

    friend bool operator==(const Place& a, const Place& b) = default;

    int id = -1;
    KeysHolder keys;
    ObjCreationData m_obj_creation_data;
    bool editor_flag = true;  // the place editor's own mark
    bool everpresent = true;  // false: filled by the level's share of such places

private:
    // Versions 0 to 4 stored the creation record field by field.
    void read_fields(io::IStream& stream, int version);
};

} // namespace vantr::game::logic
