#pragma once

namespace crashtest {

// Watches this test program's calls of the loader's look-up (dladdr) and of
// the unwinder (_Unwind_Backtrace), which it takes over from the system's
// and passes on to them: counts the calls that the program's own code (not
// a library such as the sanitizers' runtime) makes in the process marked as
// the one about to crash, and, while held, stops for good the children of
// that process that look up, as a process stops whose loader lock another
// thread holds. The state lies in memory that forked processes share.
class LookUpWatch
{
public:
    // Clears the count and the hold; no process is marked.
    static void Reset();
    static void MarkCrashing();
    static int CallsWhileCrashing();
    static void Hold();
};

} // namespace crashtest
