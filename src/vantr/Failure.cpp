#include "vantr/Failure.h"

namespace vantr::io {

Failure::Failure(const char* message) noexcept
    : Exception(message != nullptr && message[0] != '\0' ? message : "i/o error")
{
}

// A record that formats to nothing leaves the message unset, so what() gives the class name.
Failure::Failure(const ErrorInfo& info)
    : Exception(info)
{
}

} // namespace vantr::io
