/*
 * Forks a child for the work and polls until it ends or the time-out passes, then kills and reaps
 * it. The exit status is not examined, so a child that crashes also gives kFinished; results must
 * come back through shared_memory, mapped before run.
 */
#include "platform/system/TimedChild.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr int kPollMs = 5;

} // namespace

TimedChild::Result TimedChild::run(void (*work)(void* argument), void* argument, int timeout_ms)
{
    // The plain fork would run the program's fork handlers, which take
    // locks; this one is safe in a signal handler.
    const pid_t child = ::_Fork();
    if (child < 0)
        return kNotStarted;
    if (child == 0) {
        work(argument);
        ::_exit(0);
    }
    for (int waited = 0;; waited += kPollMs) {
        int status = 0;
        const pid_t ended = ::waitpid(child, &status, WNOHANG);
        if (ended == child || (ended < 0 && errno != EINTR))
            return kFinished;
        // Adds up nominal pauses instead of reading a clock: with 12 ms it sleeps at 0, 5 and 10,
        // then gives up at 15.
        if (waited >= timeout_ms)
            break;
        timespec pause{0, kPollMs * 1000000L};
        ::nanosleep(&pause, nullptr);
    }
    ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return kTimedOut;
}

void* TimedChild::shared_memory(std::size_t bytes)
{
    void* memory = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    return memory != MAP_FAILED ? memory : nullptr;
}

} // namespace platform
