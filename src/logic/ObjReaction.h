#pragma once

#include "logic/ObjActionData.h"

#include <memory>

namespace vantr::game::logic {

// One catalogue reaction of an object state: when the event (`ObjEventId`)
// happens, the action (`ObjActionId`) runs with its data record.
struct ObjReaction
{
    struct Event
    {
        int type = 0;
        std::shared_ptr<void> data;  // no event carries data yet
    };
    struct Action
    {
        int type = 0;
        std::shared_ptr<ObjActionData> data;
    };

    Event event;
    Action action;
};

} // namespace vantr::game::logic
