#include "vantr/Throw.h"

#include "platform/system/DebugBreak.h"
#include "vantr/Exception.h"
#include "vantr/FailureReport.h"

#include <stdexcept>

namespace vantr {

namespace {

// Report first, then break when asked, then throw a fresh exception of the
// same class with the same message.
template <class E>
[[noreturn]] void report_and_throw(const CodePlace& place, const char* message)
{
    const char* text = message != nullptr ? message : "";
    if (report_failure(place, E(text)))
        break_into_debugger();
    throw E(text);
}

} // namespace

void throw_runtime_error(const CodePlace& place, const char* message)
{
    report_and_throw<std::runtime_error>(place, message);
}

void throw_domain_error(const CodePlace& place, const char* message)
{
    report_and_throw<std::domain_error>(place, message);
}

void throw_logic_error(const CodePlace& place, const char* message)
{
    report_and_throw<std::logic_error>(place, message);
}

void throw_exception(const char* message)
{
    throw Exception(message);
}

void break_into_debugger()
{
    platform::debug_break();
}

} // namespace vantr
