#pragma once

#include "platform/system/FakeClock.h" // how tests inject time

#include <cstdint>

namespace platform {

// Milliseconds since an arbitrary start, wrapping every 2^32 ms (~49.7 days).
uint32_t time_get_time();

// Milliseconds from `earlier` to `later`, correct across one wrap of the clock.
constexpr uint32_t elapsed_ms(uint32_t earlier, uint32_t later) { return later - earlier; }

// True when `a` lies before `b` on the wrapping clock (they differ by < 2^31 ms).
constexpr bool time_before(uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b) < 0; }

// High-resolution counter in ticks of performance_frequency() per second.
uint64_t performance_counter();
uint64_t performance_frequency();

void sleep_ms(uint32_t ms);

} // namespace platform
