#pragma once

#include "platform/system/Clock.h"
#include "platform/system/ProcessorInfo.h"

#include <cstdint>

namespace vantr {

// Ticks of the profiler's clock since the last start: the processor's
// time-stamp counter, the cheapest clock to read, when the processor has a
// usable one; else the high-resolution counter.
class ProfileTimer
{
public:
    static std::uint64_t now()
    {
        return uses_timestamp() ? platform::ProcessorInfo::timestamp_counter() : platform::performance_counter();
    }
    // Ticks per second; 1000 when the counter reports none.
    static std::uint64_t frequency()
    {
        const std::uint64_t ticks = uses_timestamp() ? platform::ProcessorInfo::timestamp_ticks_per_second()
                                                     : platform::performance_frequency();
        return ticks != 0 ? ticks : 1000;
    }

    void start() { m_start = now(); }
    std::uint64_t elapsed() const { return now() - m_start; }

private:
    static bool uses_timestamp()
    {
        return (platform::ProcessorInfo::current().flags & platform::ProcessorInfo::kTimestampCounter) != 0;
    }

    std::uint64_t m_start = 0;
};

} // namespace vantr
