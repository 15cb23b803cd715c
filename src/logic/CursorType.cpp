/*
 * Maps a catalogue name to its cursor by its position in a table, failing hard on a name the table
 * lacks.
 */
#include "logic/CursorType.h"

#include "logic/NameTable.h"
#include "vantr/Throw.h"

namespace vantr::game::logic {

CursorType cursor_type_from_str(const std::string& text)
{
    // The order must match the enum, since the index is cast directly: "magnify" at index 5
    // becomes CursorType::magnify.
    static constexpr const char* kNames[] = {"usual",       "candle",  "match",  "open",    "open_locked",
                                             "magnify",     "attach",  "turn_on", "turn_off"};
    const int index = name_table_index(kNames, text);
    // Reported at the place the logs have always named for it.
    static constexpr CodePlace kPlace{"logic/CursorType", 29, "vantr::game::logic::cursor_type_from_str"};
    if (index < 0)
        throw_runtime_error(kPlace, "Wrong cursor_type: " + text);
    return static_cast<CursorType>(index);
}

} // namespace vantr::game::logic
