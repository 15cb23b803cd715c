#include "logic/ObjActionId.h"

#include "logic/NameTable.h"
#include "vantr/Throw.h"

namespace vantr::game::logic {

ObjActionId obj_action_from_str(const std::string& text)
{
    static constexpr const char* kNames[] = {"set_state", "set_cursor_type", "tooltip"};
    const int index = name_table_index(kNames, text);
    // Reported at the place the logs have always named for it.
    static constexpr CodePlace kPlace{"inc/logic/ObjActionId", 37, "vantr::game::logic::obj_action_from_str"};
    if (index < 0)
        throw_runtime_error(kPlace, "Wrong obj_action_type: " + text);
    return static_cast<ObjActionId>(index);
}

} // namespace vantr::game::logic
