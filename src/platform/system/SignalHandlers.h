#pragma once

namespace platform {

// Crash handlers for SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT. On a
// crash the call stack of the failing thread is appended to the report
// descriptor: a line end, "CallStack:", two line ends, one line per frame
// (at most 512), from the failing one outwards, with the frame's symbol
// name, or its address as 0x%08X when it has none, followed by "(" and
// ");", and a closing line end. Only symbols the program exports have names
// (programs link with -rdynamic). Then the
// handler that was installed before for the signal runs (the default action
// when there was none), so the process still ends as it would have.
//
// Everything the handler does is async-signal-safe: no allocation, no
// locks of this program; the descriptor is opened beforehand.
class SignalHandlers
{
public:
    // Installs the handlers once; later calls do nothing.
    static void install();
    // The report goes to a duplicate of `native` (an open file descriptor);
    // -1 sends it back to stderr.
    static void set_report_descriptor(int native);
};

} // namespace platform
