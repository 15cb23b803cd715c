#pragma once

#include <cstdint>

namespace vantr::lumora {

// Where high-resolution timers read the time: a tick count and its rate.
// The system source is the performance counter, or the millisecond clock
// (1000 ticks a second) on a machine that has no counter. Tests pass their
// own source.
class TickSource
{
public:
    virtual ~TickSource() = default;
    virtual std::uint64_t ticks() const = 0;
    // Ticks per second; never 0.
    virtual std::uint64_t frequency() const = 0;

    // The process's source; its frequency is read once.
    static const TickSource& system();
};

} // namespace vantr::lumora
