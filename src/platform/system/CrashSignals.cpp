/*
 * Turns a crash signal into a CrashEvent for one callback and then hands the signal on to whatever
 * handled it before. install_crash_callback() stores the callback and hooks on_crash() in through
 * g_chain; on_crash() fills the event from the saved registers, calls the callback for the first
 * crash and then goes on to g_chain.chain(). Installing and removing share a lock that the handler
 * does not take, so the callback and the first-crash flag are atomic. run_program_again() stands
 * apart and starts the executable anew, even from within a handler.
 */
#include "platform/system/CrashSignals.h"

#include "platform/system/CrashSignalChain.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <mutex>
#include <sys/wait.h>
#include <ucontext.h>
#include <unistd.h>

extern char** environ;

namespace platform {

namespace {

// A fault this close to the stack pointer is the stack running out.
constexpr uintptr_t kStackOverflowReach = 64 * 1024;
constexpr int kMaxEnvironment = 4096;

std::mutex g_install_lock;
bool g_installed = false;
// Constant-initialised: handlers are installed during static initialisation.
constinit CrashSignalChain g_chain;
std::atomic<CrashCallback> g_callback{nullptr};
std::atomic<bool> g_crashed{false};
// Static because a crash handler must not allocate; the two extra places are for the added entry
// and the closing null.
char* g_environment[kMaxEnvironment + 2];

// Whether the entries "NAME=..." of `a` and `b` have the same name.
bool same_name(const char* a, const char* b)
{
    // Names match only when both stop at '=': "PATH=a" and "PATH=b" do, while "PATH=a" and
    // "PATHS=b" part at '=' against 'S'.
    for (; *a != '\0' && *a != '=' && *a == *b; ++a, ++b) {
    }
    return *a == '=' && *b == '=';
}

uintptr_t instruction_of(const ucontext_t* context)
{
#if defined(__x86_64__)
    return static_cast<uintptr_t>(context->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
    return static_cast<uintptr_t>(context->uc_mcontext.pc);
#else
    (void)context;
    return 0;
#endif
}

uintptr_t stack_pointer_of(const ucontext_t* context)
{
#if defined(__x86_64__)
    return static_cast<uintptr_t>(context->uc_mcontext.gregs[REG_RSP]);
#elif defined(__aarch64__)
    return static_cast<uintptr_t>(context->uc_mcontext.sp);
#else
    (void)context;
    return 0;
#endif
}

uint32_t exception_code_of(int signal, const siginfo_t* info, const ucontext_t* context)
{
    const int code = info != nullptr ? info->si_code : 0;
    switch (signal) {
    case SIGSEGV: {
        const auto fault = info != nullptr ? reinterpret_cast<uintptr_t>(info->si_addr) : 0;
        const uintptr_t stack = context != nullptr ? stack_pointer_of(context) : 0;
        const uintptr_t distance = fault > stack ? fault - stack : stack - fault;
        // With the stack pointer at 0x70000 a fault at 0x6FFF8 is 8 bytes away and counts as stack
        // overflow; at a distance of 64 KiB or more it is an access violation.
        return stack != 0 && distance < kStackOverflowReach ? 0xC00000FD : 0xC0000005;
    }
    case SIGBUS:
        return code == BUS_ADRALN ? 0x80000002 : 0xC0000006;
    case SIGILL:
        return code == ILL_PRVOPC || code == ILL_PRVREG ? 0xC0000096 : 0xC000001D;
    case SIGFPE:
        switch (code) {
        case FPE_INTDIV: return 0xC0000094;
        case FPE_INTOVF: return 0xC0000095;
        case FPE_FLTDIV: return 0xC000008E;
        case FPE_FLTOVF: return 0xC0000091;
        case FPE_FLTUND: return 0xC0000093;
        case FPE_FLTRES: return 0xC000008F;
        case FPE_FLTSUB: return 0xC000008C;
        default: return 0xC0000090;
        }
    default:
        return 0x40000015;
    }
}

void on_crash(int signal, siginfo_t* info, void* context)
{
    const CrashCallback callback = g_callback.load();
    // The exchange lets one crash through; a later one, also in another thread, goes straight to
    // the chain.
    if (callback != nullptr && !g_crashed.exchange(true)) {
        const auto* saved = static_cast<const ucontext_t*>(context);
        CrashEvent event;
        event.exception_code = exception_code_of(signal, info, saved);
        event.address = saved != nullptr ? instruction_of(saved) : 0;
        event.thread_id = static_cast<uint64_t>(::gettid());
        event.context = context;
        callback(event);
    }
    g_chain.chain(signal, info, context);
}

} // namespace

void install_crash_callback(CrashCallback callback)
{
    std::lock_guard<std::mutex> guard(g_install_lock);
    // Stored before the handlers go in, so a crash right after the installation finds it.
    g_callback = callback;
    if (g_installed)
        return;
    g_installed = true;
    g_chain.install(on_crash);
}

void remove_crash_callback()
{
    std::lock_guard<std::mutex> guard(g_install_lock);
    g_callback = nullptr;
    if (!g_installed)
        return;
    g_installed = false;
    g_chain.restore();
}

int run_program_again(const char* const* arguments, const char* entry)
{
    int count = 0;
    // Old entries of the same name are left out, so the one added below is the only one.
    for (char** at = environ; at != nullptr && *at != nullptr && count < kMaxEnvironment; ++at)
        if (!same_name(*at, entry))
            g_environment[count++] = *at;
    g_environment[count++] = const_cast<char*>(entry);
    g_environment[count] = nullptr;
    // Not the plain fork: in a process with threads it takes every lock of
    // the allocator first, and a crash inside the allocator holds one of
    // them for good.
    const pid_t child = ::_Fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        ::execve("/proc/self/exe", const_cast<char* const*>(arguments), g_environment);
        ::_exit(127);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return status;
}

void provoke_access_violation()
{
    // Not null (which the sanitizer catches first), but never mapped.
    volatile uintptr_t address = 64;
    *reinterpret_cast<volatile int*>(address) = 1;
    // Reached only if the write did not fault; the function must not return.
    __builtin_trap();
}

} // namespace platform
