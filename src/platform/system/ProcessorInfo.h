#pragma once

#include <cstdint>

namespace platform {

// What the processor offers for timing: whether it has a time-stamp
// counter and how fast that counter runs. Detected once per process on a
// short-lived thread bound to one processor (time-stamp counters of
// different processors need not agree), at the highest priority the system
// grants, while the caller waits.
class ProcessorInfo
{
public:
    static constexpr uint32_t kFloatingPoint = 1;     // the processor has a floating-point unit
    static constexpr uint32_t kTimestampCounter = 2;  // the time-stamp counter is usable
    // The frequency assumed when it cannot be measured.
    static constexpr uint64_t kUnmeasuredFrequency = 100'000'000;

    uint32_t flags = 0;
    uint64_t timestamp_frequency = kUnmeasuredFrequency;  // ticks per second

    // The process's information, detected on first use.
    static const ProcessorInfo& current();
    // Detects afresh; a processor without the identification instruction,
    // or a thread that cannot be bound, gives no flags.
    static ProcessorInfo detect();

    // The time-stamp counter now, and its ticks per second. While a
    // FakeClock is in charge both follow it (microseconds, 1 MHz), as the
    // other clocks do.
    static uint64_t timestamp_counter();
    static uint64_t timestamp_ticks_per_second();
};

} // namespace platform
