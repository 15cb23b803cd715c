#pragma once

#include "logic/ObjsDataManager.h"

#include <vector>

namespace vantr::game::logic {

// A group of a keys task that the marking's named places do not satisfy:
// the records that may serve it, how many named places already show each
// of them, and how many objects are still missing.
struct GroupNeed
{
    ObjsDataManager::ObjDataList candidates;
    std::vector<unsigned> counts;  // one per candidate
    int missing = 0;
};

} // namespace vantr::game::logic
