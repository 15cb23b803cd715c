#include "logic/TaskListType.h"

#include "logic/NameTable.h"
#include "vantr/Throw.h"

#include <array>

namespace vantr::game::logic {

namespace {
const std::array<const char*, 5> g_names = {"titles", "pairs", "differences", "images", "groups"};
}

int checked_tasks_list_type(int value)
{
    return value >= int(TaskListType::titles) && value <= int(TaskListType::groups) ? value : -1;
}

// Logs keep pointing at the same report place (this file, line 27) across
// versions: keep the throw where it stands.
TaskListType task_list_type_from_str(const std::string& text)
{
    const int index = name_table_index(g_names, text);
    if (index >= 0)
        return TaskListType(index);
    const std::string message = "Wrong task_list_type: " + text;
    VANTR_THROW_RUNTIME_ERROR(message.c_str());
}

} // namespace vantr::game::logic
