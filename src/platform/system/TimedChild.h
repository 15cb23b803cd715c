#pragma once

#include <cstddef>

namespace platform {

// Runs work in a forked copy of the process and waits for it a bounded
// time: a crash handler hands the work it cannot do safely itself (reading
// debugging information allocates and takes locks that the failing thread
// may hold) to a child that can be given up on. `run` is
// async-signal-safe.
class TimedChild
{
public:
    enum Result
    {
        kFinished,    // the child ended by itself
        kTimedOut,    // the child was killed after the time-out
        kNotStarted,  // no child could be made
    };

    // Runs `work` (`argument`) in the child, which then ends; waits for it
    // at most `timeout_ms` milliseconds.
    static Result run(void (*work)(void* argument), void* argument, int timeout_ms);

    // Zeroed memory that this process shares with the children it runs work
    // in, and they with it: what a child finds comes back through it. Null
    // when there is none to have. Allocates: take it beforehand.
    static void* shared_memory(std::size_t bytes);
};

} // namespace platform
