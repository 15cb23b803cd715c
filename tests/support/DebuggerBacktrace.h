#pragma once

#include <string>

namespace testsupport {

// What the system debugger's "bt" says of the core file `dump` of `program`,
// with its own messages; empty when the debugger is not on PATH.
std::string debugger_backtrace(const std::string& program, const std::string& dump);

} // namespace testsupport
