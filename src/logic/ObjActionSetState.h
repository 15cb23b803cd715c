#pragma once

#include "logic/ObjActionData.h"

#include <string>

namespace vantr::game::logic {

// Sets the state index of the named object, or of the reacting object when
// the name is empty.
struct ObjActionSetState : ObjActionData
{
    std::string obj_name;
    int state_index = -1;

    // A missing state index is logged and read as 0.
    void load_xml(const lumora::XmlAttributesReader& xml, const std::string& path) override;
};

} // namespace vantr::game::logic
