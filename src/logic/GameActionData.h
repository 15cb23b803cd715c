#pragma once

namespace vantr::game::logic {

// The base of every game action's payload. Each action id has one payload
// class; receivers may fill or veto fields to answer the sender.
struct GameActionData
{
    virtual ~GameActionData() = default;
};

} // namespace vantr::game::logic
