#pragma once

#include "logic/ObjData.h"

namespace vantr::game::logic {

// The catalogue record of a dynamic object.
class DynamicObjData : public ObjData
{
public:
    DynamicObjData() { type = dynamic_obj; }
    explicit DynamicObjData(std::string name) : ObjData(dynamic_obj, std::move(name)) {}

    bool states_cyclic = true;                   // after the last state the cycle starts again
    bool change_state_only_if_no_child = false;  // nothing may ride on it while it is worked
};

} // namespace vantr::game::logic
