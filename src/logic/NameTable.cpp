/*
 * Turns a name into its table index by linear search; of duplicate entries the last wins.
 */
#include "logic/NameTable.h"

namespace vantr::game::logic {

int name_table_index(std::span<const char* const> table, std::string_view text)
{
    for (int i = static_cast<int>(table.size()) - 1; i >= 0; --i)
        if (text == table[std::size_t(i)])
            return i;
    return -1;
}

} // namespace vantr::game::logic
