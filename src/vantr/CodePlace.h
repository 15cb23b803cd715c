#pragma once

#include <source_location>
#include <string>

namespace vantr {

// Where a failure happened in the source; built on the stack at the failing
// spot and passed to the failure report. The texts are string constants.
struct CodePlace
{
    const char* file = "";
    int line = 0;
    const char* function = "";

    // The function as a qualified name ("vantr::Allocator::allocate"), without
    // the return type and parameters the compiler's full name carries.
    std::string qualified_function() const;

    // The place of the caller: `CodePlace::here()` names the line it is written on.
    static constexpr CodePlace here(std::source_location where = std::source_location::current()) noexcept
    {
        return {where.file_name(), static_cast<int>(where.line()), where.function_name()};
    }
};

} // namespace vantr

// The place of the statement that uses it.
#define VANTR_CODE_PLACE (::vantr::CodePlace::here())
