#include "logic/ObjEventId.h"

#include "logic/NameTable.h"
#include "vantr/Throw.h"

namespace vantr::game::logic {

ObjEventId obj_event_from_str(const std::string& text)
{
    static constexpr const char* kNames[] = {"click", "animation_has_played", "cursor_pointing", "take"};
    const int index = name_table_index(kNames, text);
    // Reported at the place the logs have always named for it.
    static constexpr CodePlace kPlace{"inc/logic/ObjEventId", 39, "vantr::game::logic::obj_event_from_str"};
    if (index < 0)
        throw_runtime_error(kPlace, "Wrong obj_event_type: " + text);
    return static_cast<ObjEventId>(index);
}

} // namespace vantr::game::logic
