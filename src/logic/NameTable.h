#pragma once

#include <span>
#include <string_view>

namespace vantr::game::logic {

// The index of `text` in a fixed table of enumeration names, looked up from
// the last entry down by whole, case-sensitive match; -1 when it is absent.
int name_table_index(std::span<const char* const> table, std::string_view text);

} // namespace vantr::game::logic
