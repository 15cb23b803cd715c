#pragma once

#include "lumora/TickSource.h"

#include <cstdint>

namespace vantr::lumora {

// A stopwatch on a high-resolution tick source; it starts running when made.
// While paused its reading stands still at the moment of pausing.
class HighResTimer
{
public:
    explicit HighResTimer(const TickSource& source = TickSource::system());

    std::uint64_t elapsed_ticks() const;
    std::uint64_t elapsed_ms() const;
    std::uint64_t frequency() const { return m_source->frequency(); }

    // Restarts so that the reading is `initial_ticks` now.
    void restart(std::uint64_t initial_ticks = 0);
    // Restarts so that the reading is `ms` milliseconds now.
    void set_elapsed_ms(std::uint64_t ms);

    void pause();
    void resume();
    bool is_paused() const noexcept { return m_paused; }

private:
    const TickSource* m_source;
    std::uint64_t m_start = 0;
    std::uint64_t m_paused_elapsed = 0;
    bool m_paused = false;
};

} // namespace vantr::lumora
