#include "platform/system/SignalHandlers.h"

#include "platform/system/CallStackText.h"
#include "platform/system/CoreDump.h"
#include "platform/system/CrashSignalChain.h"
#include "platform/system/FaultInspection.h"
#include "platform/system/TimedChild.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <ucontext.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr int kMaxFrames = 512;

// Constant-initialised: handlers are installed during static initialisation.
constinit CrashSignalChain g_chain;
std::atomic<int> g_report_fd{STDERR_FILENO};
std::atomic<int> g_walk_timeout_ms{SignalHandlers::kWalkTimeoutMs};
volatile std::sig_atomic_t g_in_handler = 0;

// What the helper that walks the stack is asked.
struct WalkRequest
{
    int fd;
    std::uintptr_t failing;
    int signal;
    pid_t thread;
    const void* context;
};
WalkRequest g_walk_request;
SavedFrame g_frames[kMaxFrames];

void write_text(int fd, const char* text)
{
    write_all(fd, text, std::strlen(text));
}

// "0x" and at least eight upper-case hexadecimal digits.
void write_address(int fd, std::uintptr_t value)
{
    char digits[2 + 2 * sizeof value + 1];
    char reversed[2 * sizeof value];
    int count = 0;
    do {
        reversed[count++] = "0123456789ABCDEF"[value & 0xF];
        value >>= 4;
    } while (value != 0);
    while (count < 8)
        reversed[count++] = '0';
    int at = 0;
    digits[at++] = '0';
    digits[at++] = 'x';
    while (count > 0)
        digits[at++] = reversed[--count];
    digits[at] = '\0';
    write_text(fd, digits);
}

void write_decimal(int fd, int value)
{
    char reversed[12];
    int count = 0;
    unsigned rest = value < 0 ? 0u : static_cast<unsigned>(value);
    do {
        reversed[count++] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    char digits[sizeof reversed + 1];
    int at = 0;
    while (count > 0)
        digits[at++] = reversed[--count];
    digits[at] = '\0';
    write_text(fd, digits);
}

// The instruction that failed, from the signal's saved context; 0 when unknown.
std::uintptr_t failing_instruction(const void* context)
{
    if (context == nullptr)
        return 0;
    const auto* saved = static_cast<const ucontext_t*>(context);
#if defined(__x86_64__)
    return static_cast<std::uintptr_t>(saved->uc_mcontext.gregs[REG_RIP]);
#elif defined(__i386__)
    return static_cast<std::uintptr_t>(saved->uc_mcontext.gregs[REG_EIP]);
#elif defined(__aarch64__)
    return static_cast<std::uintptr_t>(saved->uc_mcontext.pc);
#else
    (void)saved;
    return 0;
#endif
}

// The stack for when no helper can be made: the crashed process looks
// nothing up itself (the loader's locks, the unwinder and the heap may be
// what failed), so each frame found by the saved frame pointers is its
// address, to be named from the dump's or the program's symbols.
void write_frames(int fd, const void* context)
{
    write_text(fd, "\nCallStack:\n\n");
    const int count = walk_frame_pointers(context, g_frames, kMaxFrames);
    for (int i = 0; i < count; ++i) {
        write_address(fd, g_frames[i].pc);
        write_text(fd, "();\n");
    }
    write_text(fd, "\n");
}

void on_crash(int signal, siginfo_t* info, void* context)
{
    if (!g_in_handler) {
        g_in_handler = 1;
        const int saved_errno = errno;
        g_walk_request = {g_report_fd.load(), failing_instruction(context), signal, ::gettid(), context};
        const int timeout = g_walk_timeout_ms.load();
        const auto walk = [](void* request) {
            const auto& asked = *static_cast<const WalkRequest*>(request);
            // The dump first: it needs nothing that a stuck walk could hold.
            CoreDump::write(asked.signal, asked.thread, asked.context);
            CallStackText::write(asked.fd, asked.failing);
        };
        switch (TimedChild::run(walk, &g_walk_request, timeout)) {
        case TimedChild::kFinished:
            break;
        case TimedChild::kTimedOut:
            write_text(g_walk_request.fd, "\nCallStack - log timeout error ( ");
            write_decimal(g_walk_request.fd, timeout);
            write_text(g_walk_request.fd, " ms )\n");
            break;
        case TimedChild::kNotStarted:
            write_frames(g_walk_request.fd, g_walk_request.context);
            break;
        }
        errno = saved_errno;
    }
    g_chain.chain(signal, info, context);
}

} // namespace

void SignalHandlers::install()
{
    static std::once_flag once;
    std::call_once(once, [] {
        CoreDump::prepare();
        g_chain.install(on_crash);
    });
}

void SignalHandlers::set_walk_timeout_ms(int timeout_ms)
{
    g_walk_timeout_ms = timeout_ms;
}

void SignalHandlers::set_report_descriptor(int native)
{
    const int copy = native >= 0 ? ::dup(native) : STDERR_FILENO;
    const int old = g_report_fd.exchange(copy >= 0 ? copy : STDERR_FILENO);
    if (old != STDERR_FILENO)
        ::close(old);
}

} // namespace platform
