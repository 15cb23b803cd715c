/*
 * Formats the overlay strings; only the frame rate keeps state between calls, a stopwatch and a
 * frame count that start anew together with each measure.
 */
#include "framework/app/StatsOverlayText.h"

#include "framework/app/util/StringUtils.h"

#include <cstdint>

namespace Vorn {

void StatsOverlayText::Restart()
{
    m_stopwatch.Start();
    m_frames = 0;
    m_shownRate = 0;
    m_firstMeasure = true;
}

std::string StatsOverlayText::FrameRate()
{
    ++m_frames;
    if (m_stopwatch.GetDuration() >= 1000.0 || m_firstMeasure) {
        m_stopwatch.Stop();
        const double elapsedMs = m_stopwatch.GetDuration();
        // The real span scales the count: 61 frames in 1016 ms give 60.04, shown as 60. The first
        // measure has no full span behind it and shows 0.
        m_shownRate = m_firstMeasure || elapsedMs <= 0 ? 0 : static_cast<int>(m_frames * 1000.0 / elapsedMs + 0.5);
        m_firstMeasure = false;
        m_stopwatch.Start();
        m_frames = 0;
    }
    return FormatString("FPS: %d", m_shownRate);
}

std::string StatsOverlayText::Position(int x, int y) { return FormatString("%d,%d", x, y); }

std::string StatsOverlayText::DemoTimeLeft(int endUpdateCount, int updateCount, int frameTime)
{
    // The product is taken in 64 bits; 366100 updates of 10 ms give 3661 seconds, shown as
    // 01:01:01.
    const int64_t seconds = static_cast<int64_t>(endUpdateCount - updateCount) * frameTime / 1000;
    return FormatString("%02d:%02d:%02d", static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
                        static_cast<int>(seconds % 60));
}

} // namespace Vorn
