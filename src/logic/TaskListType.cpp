/*
 * Turns text or a raw number into a task list kind, rejecting text by throwing and numbers by
 * returning -1.
 */
#include "logic/TaskListType.h"

#include "logic/NameTable.h"
#include "vantr/Throw.h"

#include <array>

namespace vantr::game::logic {

namespace {
// The position found here is cast straight to the enum, so the order must follow the enumerators:
// "images" sits at 3.
const std::array<const char*, 5> g_names = {"titles", "pairs", "differences", "images", "groups"};
}

int checked_tasks_list_type(int value)
{
    return value >= int(TaskListType::titles) && value <= int(TaskListType::groups) ? value : -1;
}

TaskListType task_list_type_from_str(const std::string& text)
{
    // Reported at the place the logs have always named for it.
    static constexpr CodePlace kPlace{"logic/TaskListType", 27, "vantr::game::logic::task_list_type_from_str"};
    const int index = name_table_index(g_names, text);
    if (index >= 0)
        return TaskListType(index);
    throw_runtime_error(kPlace, "Wrong task_list_type: " + text);
}

} // namespace vantr::game::logic
