#pragma once

#include "logic/PlacePosition.h"
#include "vantr/Point2.h"

#include <string>
#include <vector>

namespace vantr::game::logic {

// What a visible level object is made from: the catalogue object, its
// shadow, where it stands (for a rider on a dynamic object: one position
// per state of its parent), its parent's id and its light. Places of the
// level carry one each; task generation names the object to put there.
class ObjCreationData
{
public:
    ObjCreationData() = default;
    ObjCreationData(std::string obj_name, std::string shadow_name, const math::Vector2<float>& shadow_offset,
                    std::vector<PlacePosition> positions, std::string parent_id, bool light_on, int number);
    // A place's record for the chosen object, shown in window `window_index`.
    ObjCreationData(std::string obj_name, const ObjCreationData& place, int window_index);

    // The position the object is placed at; a default one (after a soft
    // check) when the record has none.
    const PlacePosition& first_position() const;
    void set_parent(std::string parent_id, std::vector<PlacePosition> positions);

    void write(io::OStream& stream) const;
    void read(io::IStream& stream);
    // A list of positions as records and older places store it.
    static void write_positions(io::OStream& stream, const std::vector<PlacePosition>& positions);
    static void read_positions(io::IStream& stream, std::vector<PlacePosition>& positions);

    friend bool operator==(const ObjCreationData& a, const ObjCreationData& b) = default;

    std::string obj_name;
    std::string shadow_name;
    math::Vector2<float> shadow_offset;
    std::vector<PlacePosition> positions;
    std::string parent_id;
    bool light_on = false;
    int number = 0;  // -1 for objects an animated object drops into the scene
};

} // namespace vantr::game::logic
