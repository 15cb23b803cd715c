#include "logic/ObjEventId.h"

#include "logic/NameTable.h"
#include "vantr/Throw.h"

namespace vantr::game::logic {

ObjEventId obj_event_from_str(const std::string& text)
{
    static constexpr const char* kNames[] = {"click", "animation_has_played", "cursor_pointing", "take"};
    const int index = name_table_index(kNames, text);
    if (index < 0)
        VANTR_THROW_RUNTIME_ERROR("Wrong obj_event_type: " + text);
    return static_cast<ObjEventId>(index);
}

} // namespace vantr::game::logic
