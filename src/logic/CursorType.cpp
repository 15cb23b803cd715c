#include "logic/CursorType.h"

#include "logic/NameTable.h"
#include "vantr/Throw.h"

namespace vantr::game::logic {

CursorType cursor_type_from_str(const std::string& text)
{
    static constexpr const char* kNames[] = {"usual",       "candle",  "match",  "open",    "open_locked",
                                             "magnify",     "attach",  "turn_on", "turn_off"};
    const int index = name_table_index(kNames, text);
    if (index < 0)
        VANTR_THROW_RUNTIME_ERROR("Wrong cursor_type: " + text);
    return static_cast<CursorType>(index);
}

} // namespace vantr::game::logic
