#pragma once

#include <string>

namespace vantr::game::logic {

// The kind of a task list, as the level file and the object streams name it.
enum class TaskListType : int
{
    titles = 0,
    pairs = 1,
    differences = 2,
    images = 3,
    groups = 4,
};

// "titles" ... "groups", exact and case-sensitive; any other text is a
// domain error "Wrong task_list_type: " followed by the text.
TaskListType task_list_type_from_str(const std::string& text);

// The value when it names a kind (0 to 4), else -1: the game's click mode.
int checked_tasks_list_type(int value);

} // namespace vantr::game::logic
