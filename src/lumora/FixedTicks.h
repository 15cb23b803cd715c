#pragma once

#include <cstdint>

namespace vantr::lumora {

// The game's fixed ticks over a millisecond clock. Time is taken over only
// once a whole tick is due, and at most five ticks' worth in one go: a time
// jump (the debugger, a slow load) is dropped instead of run off in a burst.
class FixedTicks
{
public:
    static constexpr std::uint64_t kMaxTicksTakenOver = 5;

    // The tick of a configured length in seconds: its whole milliseconds
    // plus one (0.032 gives 33).
    static std::uint64_t tick_ms_for(float seconds);

    void set_tick_ms(std::uint64_t tick_ms) { m_tick_ms = tick_ms; }
    std::uint64_t tick_ms() const noexcept { return m_tick_ms; }
    std::uint64_t accumulated_ms() const noexcept { return m_accumulated_ms; }

    // The ticks due at the clock reading `now_ms`; their time is consumed.
    unsigned take(std::uint64_t now_ms);

private:
    std::uint64_t m_tick_ms = 10;
    std::uint64_t m_accumulated_ms = 0;
    std::uint64_t m_last_ms = 0; // the reading when time was last taken over
};

} // namespace vantr::lumora
