#include "platform/DebugBreak.h"

#include "platform/DebugOutput.h"

#include <csignal>

namespace platform {

void debug_break()
{
    // Without a tracer SIGTRAP would end the process.
    if (debugger_present())
        std::raise(SIGTRAP);
}

} // namespace platform
