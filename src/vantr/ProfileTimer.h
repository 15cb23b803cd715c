#pragma once

#include "platform/system/Clock.h"

#include <cstdint>

namespace vantr {

// Ticks of the profiler's clock (the high-resolution counter) since the
// last start.
class ProfileTimer
{
public:
    static std::uint64_t now() { return platform::performance_counter(); }
    // Ticks per second; 1000 when the counter reports none.
    static std::uint64_t frequency()
    {
        const std::uint64_t ticks = platform::performance_frequency();
        return ticks != 0 ? ticks : 1000;
    }

    void start() { m_start = now(); }
    std::uint64_t elapsed() const { return now() - m_start; }

private:
    std::uint64_t m_start = 0;
};

} // namespace vantr
