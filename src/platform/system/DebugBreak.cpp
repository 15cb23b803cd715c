#include "platform/system/DebugBreak.h"

#include "platform/system/DebugOutput.h"

#include <csignal>

namespace platform {

void debug_break()
{
    // Without a tracer SIGTRAP would end the process.
    if (debugger_present())
        std::raise(SIGTRAP);
}

} // namespace platform
