#pragma once

namespace vantr::game::logic {

// The base of the data records of catalogue reactions.
struct ObjActionData
{
    virtual ~ObjActionData() = default;
};

} // namespace vantr::game::logic
