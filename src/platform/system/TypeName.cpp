#include "platform/system/TypeName.h"

#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <memory>

namespace platform {

namespace {

// The name, or the encoding as it stands when it cannot be decoded.
std::string decoded(const char* encoding)
{
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(encoding, nullptr, nullptr, &status),
                                                               &std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(encoding);
}

} // namespace

std::string type_name(const std::type_info& type)
{
    return decoded(type.name());
}

std::string demangled_name(const char* symbol)
{
    // Only mangled names start so: a plain "f" would decode as the type float.
    return std::strncmp(symbol, "_Z", 2) == 0 ? decoded(symbol) : std::string(symbol);
}

} // namespace platform
