#pragma once

#include <cstdint>

namespace platform {

// The call stack of the calling thread from its failing frame outwards, as
// the crash diagnostics write it: a line end, "CallStack:", two line ends,
// then per frame (at most kMaxFrames) its function name, or its address as
// 0x%08X when it has none, "(", its parameters ("type name = value(value)",
// separated by ", "), ");", the source file and line when known, and a line
// end; a closing line end. Reads the debugging information: run it in a
// helper process, never in a signal handler itself.
class CallStackText
{
public:
    static constexpr int kMaxFrames = 512;

    // Writes to the descriptor `fd`; the frames before the one running
    // `failing_pc` (the handler's own) are left out.
    static void write(int fd, uintptr_t failing_pc);
};

} // namespace platform
