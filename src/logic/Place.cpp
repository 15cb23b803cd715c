/*
 * Keeps a place's positions in step with its owner: one for each state of the dynamic object named
 * by the parent id, or a single one without an owner. The link is an id, not a pointer, so the
 * owner is looked up in the game at each query and may turn out to be absent. Reading accepts two
 * layouts, the current one with a nested creation record and the older one with that record's
 * fields inline.
 */
#include "logic/Place.h"

#include "logic/DynamicObj.h"
#include "logic/Game.h"
#include "vantr/Expect.h"
#include "vantr/IStream.h"
#include "vantr/OStream.h"

namespace vantr::game::logic {

namespace {
// Raising this number sends version 5 data to read_fields, which knows only the older layout, so
// read then needs a branch of its own for version 5.
constexpr std::uint8_t kVersion = 5;
}

Place::Place(int id, const DynamicObj& dyn_obj, const PlacePosition& position) : id(id)
{
    m_obj_creation_data.set_parent(dyn_obj.id(), std::vector<PlacePosition>(dyn_obj.states().size(), position));
}

Place::Place(int id, const PlacePosition& position) : id(id)
{
    m_obj_creation_data.positions.push_back(position);
}

// The result is a reference, so it must not be kept across a change of the positions, such as
// set_parent_dyn_obj.
const PlacePosition& Place::position_curr(const Game& game) const
{
    const std::vector<PlacePosition>& positions = m_obj_creation_data.positions;
    if (parent_id().empty())
        return m_obj_creation_data.first_position();
    const std::shared_ptr<DynamicObj> owner = game.dyn_obj(parent_id()).lock();
    if (!VANTR_EXPECT(owner))
        return m_obj_creation_data.first_position();
    // A negative state index becomes a huge unsigned value here, so the one range test below
    // catches it too.
    const std::size_t state = std::size_t(owner->state().index);
    if (!VANTR_EXPECT(state < positions.size()))
        return m_obj_creation_data.first_position();
    return positions[state];
}

void Place::set_parent_dyn_obj(const DynamicObj* dyn_obj)
{
    std::vector<PlacePosition>& positions = m_obj_creation_data.positions;
    // A place without positions gets a default one, so that there is a
    // first position to copy or keep.
    if (!VANTR_EXPECT(!m_obj_creation_data.positions.empty()))
        positions.emplace_back();
    if (dyn_obj) {
        m_obj_creation_data.parent_id = dyn_obj->id();
        // Positions already there are kept: going from 2 states to 4 copies the first into slots 2
        // and 3, while going from 4 to 2 drops the last two for good.
        positions.resize(dyn_obj->states().size(), positions.front());
    } else {
        m_obj_creation_data.parent_id.clear();
        positions.resize(1);
    }
}

void Place::write(io::OStream& stream) const
{
    stream.write_pod1(kVersion);
    stream.write_pod4(std::int32_t(id));
    keys.write(stream);
    m_obj_creation_data.write(stream);
    stream.write_pod1(editor_flag);
    stream.write_pod1(everpresent);
}

void Place::read(io::IStream& stream)
{
    *this = Place();
    std::uint8_t version = 0;
    if (!stream.read_pod1(version))
        return;
    // Fields an older version lacks keep the defaults from the reset above: version 2 data leaves
    // id at -1 and both flags true.
    if (version < kVersion) {
        read_fields(stream, version);
        return;
    }
    stream.read_pod4(id);
    keys.read(stream);
    m_obj_creation_data.read(stream);
    stream.read_pod1(editor_flag);
    stream.read_pod1(everpresent);
}

// Each version added its fields at the end, so the order here is fixed by the old data; id comes
// last, though version 5 puts it first.
void Place::read_fields(io::IStream& stream, int version)
{
    ObjCreationData& data = m_obj_creation_data;
    io::read_string(stream, data.parent_id);
    ObjCreationData::read_positions(stream, data.positions);
    io::read_string(stream, data.obj_name);
    io::read_string(stream, data.shadow_name);
    stream.read_pod8(data.shadow_offset);
    keys.read(stream);
    if (version >= 1)
        stream.read_pod1(data.light_on);
    if (version >= 2)
        stream.read_pod4(data.number);
    if (version >= 3) {
        stream.read_pod1(editor_flag);
        stream.read_pod1(everpresent);
    }
    if (version >= 4)
        stream.read_pod4(id);
}

} // namespace vantr::game::logic
