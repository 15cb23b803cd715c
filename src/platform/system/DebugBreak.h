#pragma once

namespace platform {

// Stops in an attached debugger (a breakpoint trap); execution goes on
// after the debugger resumes. Without a debugger nothing happens.
void debug_break();

} // namespace platform
