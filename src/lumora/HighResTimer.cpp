/*
 * Keeps a start reading while running and a frozen elapsed count while paused.
 */
#include "lumora/HighResTimer.h"

namespace vantr::lumora {

HighResTimer::HighResTimer(const TickSource& source) : m_source(&source), m_start(source.ticks()) {}

std::uint64_t HighResTimer::elapsed_ticks() const
{
    return m_paused ? m_paused_elapsed : m_source->ticks() - m_start;
}

std::uint64_t HighResTimer::elapsed_ms() const
{
    const std::uint64_t ticks = elapsed_ticks();
    const std::uint64_t frequency = m_source->frequency();
    // Split so that ticks * 1000 cannot overflow over long runs.
    return ticks / frequency * 1000 + ticks % frequency * 1000 / frequency;
}

void HighResTimer::restart(std::uint64_t initial_ticks)
{
    m_start = m_source->ticks() - initial_ticks;
    // Restarting does not end a pause, so a paused timer needs the new reading here too.
    m_paused_elapsed = initial_ticks;
}

void HighResTimer::set_elapsed_ms(std::uint64_t ms)
{
    const std::uint64_t frequency = m_source->frequency();
    restart(ms / 1000 * frequency + ms % 1000 * frequency / 1000);
}

void HighResTimer::pause()
{
    if (m_paused)
        return;
    m_paused_elapsed = elapsed_ticks();
    m_paused = true;
}

void HighResTimer::resume()
{
    // On a running timer the stored count is stale, and resuming from it would falsify the
    // reading.
    if (!m_paused)
        return;
    m_paused = false;
    // The start moves forward by the length of the pause, which therefore never counts.
    m_start = m_source->ticks() - m_paused_elapsed;
}

} // namespace vantr::lumora
