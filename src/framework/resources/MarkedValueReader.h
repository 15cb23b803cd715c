#pragma once

#include "framework/resources/MarkedConstant.h"

#include <map>
#include <string>
#include <string_view>

namespace Vorn {

// Reads the value of a marked constant from the source text that follows
// its opening parenthesis, trying in order:
// - text: a double-quoted literal with the escapes \" \\ \n \t;
// - an integer: a name of `names`, or an optional minus, decimal digits or
//   0x and hexadecimal digits, then the closing parenthesis;
// - a double: an optional minus, digits, optionally a point and digits,
//   then the closing parenthesis or "f)".
// Fills the record's values (those not read become 0 or empty; an integer
// also gives its value as the double) and answers whether a reading
// succeeded. The valid flag is left alone.
bool ReadMarkedValue(std::string_view text, const std::map<std::string, int>& names, MarkedConstant& out);

} // namespace Vorn
