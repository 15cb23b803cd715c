#pragma once

#include <csignal>

namespace platform {

// The crash signals (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) taken by one
// handler that runs on an alternate stack, so that a stack overflow can
// still be reported. Each signal is chained to the handler that was
// installed before, so crash handlers stack instead of replacing each other.
class CrashSignalChain
{
public:
    using Handler = void (*)(int signal, siginfo_t* info, void* context);

    // Installs `handler` for every crash signal and keeps the previous
    // actions; sets up the shared alternate stack unless one exists.
    void install(Handler handler);
    // Puts the previous actions back.
    void restore();
    // Runs the previous handler of `signal`; when there was none, or it
    // returns, the signal's default action ends the process.
    // Async-signal-safe.
    void chain(int signal, siginfo_t* info, void* context) const;

private:
    static constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
    static constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];

    struct sigaction m_previous[kSignalCount] = {};
};

} // namespace platform
