/*
 * Measures frames with three timers: one for the current frame and one for each of the two
 * windows. An update reads the frame timer first, then extends or restarts each window.
 */
#include "lumora/FrameStatistics.h"

#include <algorithm>

namespace vantr::lumora {

FrameStatistics::FrameStatistics(const TickSource& source)
    : m_frame(source),
      m_rate_window(source.frequency() / 2),
      m_min_max_window(source.frequency() * 2),
      m_rate(source),
      m_min_max(source)
{
}

void FrameStatistics::update()
{
    const std::uint64_t frame = m_frame.elapsed_ticks();
    if (m_min_max.elapsed_ticks() <= m_min_max_window)
    {
        m_min = std::min(m_min, frame);
        m_max = std::max(m_max, frame);
    }
    else
    {
        // The frame that finds the window over opens the next one.
        m_min = frame;
        m_max = frame;
        m_min_max.restart();
    }
    ++m_frames;
    if (m_rate.elapsed_ticks() <= m_rate_window)
        return;
    // More than half a second has passed, so the window is never 0 ms long.
    const std::uint64_t ms = m_rate.elapsed_ms();
    // For example, 31 frames in 510 ms give about 60.8.
    m_fps = static_cast<float>(static_cast<double>(m_frames) * 1000.0 / static_cast<double>(ms));
    m_frames = 0;
    m_rate.restart();
}

} // namespace vantr::lumora
