/*
 * Turns readings of a millisecond clock into counts of due ticks and carries the remainder over.
 */
#include "lumora/FixedTicks.h"

#include <algorithm>

namespace vantr::lumora {

std::uint64_t FixedTicks::tick_ms_for(float seconds)
{
    // In single precision, as the setting is: 0.01 gives 11.
    return static_cast<std::uint64_t>(seconds * 1000.0f) + 1;
}

unsigned FixedTicks::take(std::uint64_t now_ms)
{
    std::uint64_t elapsed = now_ms - m_last_ms;
    if (m_accumulated_ms + elapsed >= m_tick_ms) {
        // With 10 ms ticks, a gap of 200 ms is cut to 50, so five ticks run.
        elapsed = std::min(elapsed, kMaxTicksTakenOver * m_tick_ms);
        m_accumulated_ms += elapsed;
        m_last_ms = now_ms;
    }
    unsigned due = 0;
    while (m_tick_ms > 0 && m_accumulated_ms >= m_tick_ms) {
        m_accumulated_ms -= m_tick_ms;
        ++due;
    }
    return due;
}

} // namespace vantr::lumora
