#pragma once

#include <string>
#include <string_view>

namespace vantr::lumora {

// The text with "&", "<", ">" and the double quote written as entities, as
// the documents write attribute values and texts; the framework's XML parser
// turns them back into the characters.
std::string xml_escaped(std::string_view text);

} // namespace vantr::lumora
