#pragma once

#include "lumora/HighResTimer.h"

#include <cstdint>

namespace vantr::lumora {

// A running statistic of the frame rate and frame times, updated once per
// tick. The rate is measured over windows of a little more than half a
// second, the shortest and longest frames over windows of a little more
// than two seconds.
class FrameStatistics
{
public:
    explicit FrameStatistics(const TickSource& source = TickSource::system());

    // Counts the frame that just ended (the frame timer's reading); the
    // caller restarts the frame timer afterwards.
    void update();
    void restart_frame() { m_frame.restart(); }

    float fps() const noexcept { return m_fps; }
    // Shortest and longest frame of the current window, in ticks.
    std::uint64_t min_frame_ticks() const noexcept { return m_min; }
    std::uint64_t max_frame_ticks() const noexcept { return m_max; }

private:
    HighResTimer m_frame;
    float m_fps = 0;
    std::uint64_t m_frames = 0;
    std::uint64_t m_min = 10'000'000'000'000;
    std::uint64_t m_max = 0;
    std::uint64_t m_rate_window;
    std::uint64_t m_min_max_window;
    HighResTimer m_rate;
    HighResTimer m_min_max;
};

} // namespace vantr::lumora
