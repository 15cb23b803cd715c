#pragma once

#include "logic/ObjCreationData.h"

#include <memory>
#include <vector>

namespace vantr::game::logic {

class TasksList;

// What the level's object generation gives for one run: a creation record
// per object to make, and the new task list.
struct GeneratedObjs
{
    std::vector<ObjCreationData> objs;
    std::shared_ptr<TasksList> tasks_list;
};

} // namespace vantr::game::logic
