/*
 * Supplies time and sleeping from one of two sources, looked up anew on each call. While a
 * FakeClock is current, readings come from it and sleeping only advances it; otherwise the
 * system's monotonic clock and nanosleep serve.
 */
#include "platform/system/Clock.h"

#include <time.h>

#include <cerrno>

namespace platform {

namespace {

uint64_t monotonic_ns()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000000000u + static_cast<uint64_t>(ts.tv_nsec);
}

constexpr uint64_t kRealFrequency = 1000000000u; // the counter counts nanoseconds
constexpr uint64_t kFakeFrequency = 1000000u;    // a fake counts microseconds

} // namespace

uint32_t time_get_time()
{
    if (const FakeClock* fake = FakeClock::current())
        return static_cast<uint32_t>(fake->now_us() / 1000u);
    // The narrowing cast produces the wrap at 2^32 ms that elapsed_ms and time_before expect.
    return static_cast<uint32_t>(monotonic_ns() / 1000000u);
}

uint64_t performance_counter()
{
    if (const FakeClock* fake = FakeClock::current())
        return fake->now_us();
    return monotonic_ns();
}

uint64_t performance_frequency()
{
    // Follows the same choice as performance_counter, so a tick difference and its frequency must
    // come from the same clock.
    return FakeClock::current() ? kFakeFrequency : kRealFrequency;
}

void sleep_ms(uint32_t ms)
{
    if (FakeClock* fake = FakeClock::current()) {
        fake->advance_ms(ms);
        return;
    }
    timespec request{static_cast<time_t>(ms / 1000u), static_cast<long>(ms % 1000u) * 1000000L};
    timespec remaining{};
    // A signal cuts nanosleep short; sleeping on with the remainder keeps the full duration.
    while (nanosleep(&request, &remaining) != 0 && errno == EINTR)
        request = remaining;
}

} // namespace platform
