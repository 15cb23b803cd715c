#pragma once

#include "logic/ObjActionData.h"
#include "logic/ObjActionId.h"
#include "logic/ObjEventId.h"

#include <memory>
#include <string>

namespace vantr::game::logic {

// One catalogue reaction of an object state: when the event happens, the
// action runs with its data record.
struct ObjReaction
{
    std::shared_ptr<void> event_data;  // no event carries data
    int event = -1;                    // an `ObjEventId`
    std::shared_ptr<ObjActionData> action_data;
    int action = -1;                   // an `ObjActionId`

    // Reads the reaction element `path`; false, reading nothing, when it
    // lacks its event or its action type (which ends a state's reactions).
    bool load_xml(const lumora::XmlAttributesReader& xml, const std::string& path);
};

} // namespace vantr::game::logic
