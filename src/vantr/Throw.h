#pragma once

#include "vantr/CodePlace.h"

#include <string>

namespace vantr {

// Hard failures: each reports the place and the exception (log channel
// "exception", optional dialog and debugger break), then throws the
// standard exception with the message.
[[noreturn]] void throw_runtime_error(const CodePlace& place, const char* message);
[[noreturn]] void throw_domain_error(const CodePlace& place, const char* message);
[[noreturn]] void throw_logic_error(const CodePlace& place, const char* message);

[[noreturn]] inline void throw_runtime_error(const CodePlace& place, const std::string& message)
{
    throw_runtime_error(place, message.c_str());
}
[[noreturn]] inline void throw_domain_error(const CodePlace& place, const std::string& message)
{
    throw_domain_error(place, message.c_str());
}
[[noreturn]] inline void throw_logic_error(const CodePlace& place, const std::string& message)
{
    throw_logic_error(place, message.c_str());
}

// Throws vantr::Exception with the message, without any report.
[[noreturn]] void throw_exception(const char* message);

// Breaks into an attached debugger when the report asks for it; used by
// every reporting throw between the report and the throw.
void break_into_debugger();

} // namespace vantr

// The reporting throws at the statement that uses them.
#define VANTR_THROW_RUNTIME_ERROR(message) ::vantr::throw_runtime_error(VANTR_CODE_PLACE, (message))
#define VANTR_THROW_DOMAIN_ERROR(message) ::vantr::throw_domain_error(VANTR_CODE_PLACE, (message))
#define VANTR_THROW_LOGIC_ERROR(message) ::vantr::throw_logic_error(VANTR_CODE_PLACE, (message))
