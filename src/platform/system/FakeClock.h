#pragma once

#include <atomic>
#include <cstdint>

namespace platform {

// A time source for tests. While one exists (the newest one wins; the
// previous one returns when it is destroyed), time_get_time and
// performance_counter derive from its microseconds (frequency 1 MHz), and
// sleep_ms advances it instead of sleeping, so timing code runs instantly
// and repeatably. Create and destroy fakes on one thread, in nested order.
class FakeClock {
public:
    explicit FakeClock(uint64_t start_us = 0);
    ~FakeClock();
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    void advance_ms(uint32_t ms);
    void advance_us(uint64_t us);
    void set_us(uint64_t us);
    uint64_t now_us() const;

    // The fake in charge of the clock, or null when real time runs.
    static FakeClock* current();

private:
    std::atomic<uint64_t> now_us_;
    FakeClock* previous_;
};

} // namespace platform
