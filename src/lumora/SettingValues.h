#pragma once

#include "vantr/Point2.h"

#include <string>

// The look-ups every mini-game settings reader shares. A reader joins the
// mini-game's id and a relative key ("pipe_1/board/@pos"); an absent key
// reads as 0 or an empty text, a present one that does not convert is the
// configuration layer's hard failure ("Cannot convert value to ...").

namespace vantr::lumora {

class XmlAttributesReader;

std::string setting_str(const XmlAttributesReader& map, const std::string& key);
unsigned int setting_uint(const XmlAttributesReader& map, const std::string& key);
int setting_int(const XmlAttributesReader& map, const std::string& key);
float setting_float(const XmlAttributesReader& map, const std::string& key);
// A point written with decimals ("12.9;-3.7"), each part truncated towards
// zero ((12, -3)); (0, 0) when absent. Parts beyond the int range stop at
// its ends, and a part that is not a number reads as 0.
math::Point2<int> setting_point_truncated(const XmlAttributesReader& map, const std::string& key);

} // namespace vantr::lumora

namespace vantr {

// The decimal text of a number, as numbered keys are made ("-3", "0", "12").
std::string int_to_str(int value);

} // namespace vantr
