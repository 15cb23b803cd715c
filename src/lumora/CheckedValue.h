#pragma once

#include <string>

namespace vantr {

namespace lumora {
class XmlAttributesReader;
}

// The value of a key that a settings file must have; a missing key is
// logged as a failed expectation ("Not exists value for: " and the key) and
// reads as an empty text.
std::string checked_value(const lumora::XmlAttributesReader& xml_reader, const std::string& key);

} // namespace vantr
