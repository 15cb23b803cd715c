#pragma once

#include <string>
#include <typeinfo>

namespace platform {

// The readable name of a type as the compiler's run-time type information
// gives it ("vantr::io::Failure"); the raw name when it cannot be decoded.
std::string type_name(const std::type_info& type);

// The readable name of a symbol, as the source spells it
// ("_ZN8platform24provoke_access_violationEv" gives
// "platform::provoke_access_violation()"); a name that is no mangled C++
// name ("main") as it stands. Allocates: never in a signal handler.
std::string demangled_name(const char* symbol);

} // namespace platform
