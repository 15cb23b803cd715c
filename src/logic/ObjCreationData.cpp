/*
 * Copies, edits and stores the description a level object is made from. Writing uses one current
 * layout, while reading also accepts version 0, which held a separate single position, and folds
 * that position into the list when the list is empty.
 */
#include "logic/ObjCreationData.h"

#include "logic/ListCount.h"
#include "vantr/Expect.h"

namespace vantr::game::logic {

namespace {
// The smallest stored position: version, indices, point, level, flag, two
// quads of their oldest form and a mask name.
constexpr std::size_t kMinPositionSize = 170;
}

ObjCreationData::ObjCreationData(std::string obj_name, std::string shadow_name,
                                 const math::Vector2<float>& shadow_offset, std::vector<PlacePosition> positions,
                                 std::string parent_id, bool light_on, int number)
    : obj_name(std::move(obj_name)), shadow_name(std::move(shadow_name)), shadow_offset(shadow_offset),
      positions(std::move(positions)), parent_id(std::move(parent_id)), light_on(light_on), number(number)
{
}

// Everything but the name is copied from the place first. The window is then set on each position,
// not just the first, so a rider's positions for all parent states share it.
ObjCreationData::ObjCreationData(std::string obj_name, const ObjCreationData& place, int window_index)
    : ObjCreationData(place)
{
    this->obj_name = std::move(obj_name);
    for (PlacePosition& position : positions)
        position.set_window(window_index);
}

const PlacePosition& ObjCreationData::first_position() const
{
    // Static, so the returned reference stays valid after the call.
    static const PlacePosition none;
    if (!VANTR_EXPECT(!positions.empty()))
        return none;
    return positions.front();
}

void ObjCreationData::set_parent(std::string parent_id, std::vector<PlacePosition> positions)
{
    this->parent_id = std::move(parent_id);
    this->positions = std::move(positions);
}

void ObjCreationData::write(io::OStream& stream) const
{
    // The fields below must keep the order in which read takes them. A change of layout needs a
    // new version number and a branch for it in read.
    stream.write_pod1(std::uint8_t{1});
    io::write_string(stream, obj_name);
    io::write_string(stream, shadow_name);
    stream.write_pod8(shadow_offset);
    io::write_string(stream, parent_id);
    write_positions(stream, positions);
    stream.write_pod1(light_on);
    stream.write_pod4(std::int32_t(number));
}

void ObjCreationData::read(io::IStream& stream)
{
    std::uint8_t version = 0;
    stream.read_pod1(version);
    io::read_string(stream, obj_name);
    io::read_string(stream, shadow_name);
    stream.read_pod8(shadow_offset);
    // Version 0 has this position between the shadow offset and the parent id. It must be consumed
    // here even if it is not used later, or the following fields would be read from the wrong
    // place.
    PlacePosition single;
    if (version == 0)
        single.read(stream);
    io::read_string(stream, parent_id);
    read_positions(stream, positions);
    stream.read_pod1(light_on);
    stream.read_pod4(number);
    // The old position counts only if the list is empty: a version 0 record with no listed
    // positions ends with one, and a record with two keeps just those two. Nothing is added after
    // a failed read.
    if (version == 0 && positions.empty() && stream)
        positions.push_back(single);
}

void ObjCreationData::write_positions(io::OStream& stream, const std::vector<PlacePosition>& positions)
{
    write_list(stream, positions, [](io::OStream& out, const PlacePosition& p) { p.write(out); });
}

void ObjCreationData::read_positions(io::IStream& stream, std::vector<PlacePosition>& positions)
{
    read_list(stream, positions, kMinPositionSize, [](io::IStream& in, PlacePosition& p) { p.read(in); });
}

} // namespace vantr::game::logic
