#pragma once

#include "logic/MotionCurves.h"
#include "logic/PlacePosition.h"

#include <string>

namespace vantr::game::logic {

// One state of a dynamic object's cycle: what it shows, where, whether it is
// opened in the separate window, and how it moves on to the next state.
class DynObjStateInfo
{
public:
    void write(io::OStream& stream) const;
    void read(io::IStream& stream);

    friend bool operator==(const DynObjStateInfo& a, const DynObjStateInfo& b) = default;

    int place_id = -1;  // -1: given by a presentation, not by a level place
    std::string presentation;  // shown in this state
    PlacePosition position;
    bool separate_window = false;
    MotionCurves movement;  // played when the object leaves this state
};

} // namespace vantr::game::logic
