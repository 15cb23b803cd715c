/*
 * Takes over the crash signals and remembers what handled them before. install() stores each
 * former action in m_previous at the index its signal has in kSignals. restore() writes these
 * actions back and chain() looks one up by signal, so install() has to come first.
 */
#include "platform/system/CrashSignalChain.h"

#include <cstddef>

namespace platform {

namespace {

constexpr std::size_t kAltStackSize = 256 * 1024;
alignas(16) char g_alternate_stack[kAltStackSize];

} // namespace

void CrashSignalChain::install(Handler handler)
{
    // One alternate stack for every crash handler of the process; one set
    // up by another handler is kept.
    stack_t current{};
    if (::sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE)) {
        stack_t alternate{};
        alternate.ss_sp = g_alternate_stack;
        alternate.ss_size = kAltStackSize;
        ::sigaltstack(&alternate, nullptr);
    }
    struct sigaction action{};
    action.sa_sigaction = handler;
    // After a stack overflow the normal stack has no room left for a handler, hence SA_ONSTACK.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < kSignalCount; ++i)
        ::sigaction(kSignals[i], &action, &m_previous[i]);
}

void CrashSignalChain::restore()
{
    for (int i = 0; i < kSignalCount; ++i)
        ::sigaction(kSignals[i], &m_previous[i], nullptr);
}

void CrashSignalChain::chain(int signal, siginfo_t* info, void* context) const
{
    for (int i = 0; i < kSignalCount; ++i) {
        if (kSignals[i] != signal)
            continue;
        const struct sigaction& previous = m_previous[i];
        // The flag tells which of the two handler forms was stored. SIG_DFL and SIG_IGN are not
        // functions to call, so both fall through to the default action.
        if (previous.sa_flags & SA_SIGINFO) {
            if (previous.sa_sigaction != nullptr)
                previous.sa_sigaction(signal, info, context);
        } else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
            previous.sa_handler(signal);
        }
    }
    struct sigaction fallback{};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    ::raise(signal);  // delivered when the handler returns
}

} // namespace platform
