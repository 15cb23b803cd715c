#pragma once

#include <string_view>

namespace Vorn {

// The index of the first place where `pattern` occurs in `text`, the
// letters A to Z compared as lower case, or -1. An empty pattern is found
// at 0 in a text that is not empty.
int FindNoCase(std::string_view text, std::string_view pattern);

} // namespace Vorn
