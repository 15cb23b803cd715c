#pragma once

namespace platform {

// Crash handlers for SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT. On a
// crash the call stack of the failing thread is appended to the report
// descriptor (CallStackText: names, parameters with their values where the
// debugging information gives them, source files and lines). The stack is
// read by a forked copy of the process, since reading debugging information
// is not safe in a signal handler; a copy that takes longer than the walk
// time-out is killed and "CallStack - log timeout error ( 5000 ms )" is
// written on a line of its own. The same copy first writes the process's
// dump beside the report (CoreDump). When no copy can be made, the frames
// are written as their addresses ("0x%08X();"), found by the saved frame
// pointers without any look-up in the crashed process. Then the handler that was
// installed before for the signal runs, else the signal's default action,
// so the process ends as it would have.
//
// The handler itself is async-signal-safe: no allocation, no locks of this
// program; the descriptor is opened beforehand.
class SignalHandlers
{
public:
    static constexpr int kWalkTimeoutMs = 5000;

    // Installs the handlers once; later calls do nothing.
    static void install();
    // The report goes to a duplicate of `native` (an open file descriptor);
    // -1 sends it back to stderr.
    static void set_report_descriptor(int native);
    // How long the walk may take; kWalkTimeoutMs unless a test shortens it.
    static void set_walk_timeout_ms(int timeout_ms);
};

} // namespace platform
