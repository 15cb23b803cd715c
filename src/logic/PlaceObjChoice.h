#pragma once

#include <string>

namespace vantr::game::logic {

// A free place and a catalogue object chosen for it at random.
struct PlaceObjChoice
{
    bool found = false;
    int place_index = -1;  // into the place vector searched; meaningless unless found
    std::string obj_name;  // empty unless found
};

} // namespace vantr::game::logic
