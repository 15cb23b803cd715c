// Linked into the fuzzing programs only. The game's crash handlers are
// installed while the program starts up, before the fuzzer's own; the
// fuzzer then leaves those signals alone, and a target's failed check
// (an abort) ends the run without the input that caused it being saved.
// Handing the crash signals back to their defaults lets the fuzzer take
// them: it calls this before it installs its handlers.
#include <csignal>
#include <initializer_list>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        std::signal(signal, SIG_DFL);
    return 0;
}
