#pragma once

#include <string>
#include <typeinfo>

namespace platform {

// The readable name of a type as the compiler's run-time type information
// gives it ("vantr::io::Failure"); the raw name when it cannot be decoded.
std::string type_name(const std::type_info& type);

} // namespace platform
