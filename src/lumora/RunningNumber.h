#pragma once

#include <map>
#include <string>

namespace vantr::lumora {

// Elements whose name ends in "." may repeat in data and property files:
// when `path` ends in ".", the path's count in `counters` goes up by one and
// is appended with at least five digits ("item." -> "item.00001", then
// "item.00002"); other paths stay as they are.
void append_running_number(std::string& path, std::map<std::string, int>& counters);

} // namespace vantr::lumora
