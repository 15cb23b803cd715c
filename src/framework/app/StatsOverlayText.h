#pragma once

#include "framework/app/PreciseTimer.h"

#include <string>

namespace Vorn {

// The texts of the developer's statistics overlays: the frame rate,
// measured over at least a second of the performance counter, the mouse
// position, and the time left in a playing demo.
class StatsOverlayText
{
public:
    // Starts a new measure; the next FrameRate shows 0.
    void Restart();
    // Counts a frame; rebuilt once a second (and at the first frame after
    // Restart) as "FPS: %d", the rate rounded to the nearest integer.
    std::string FrameRate();
    static std::string Position(int x, int y);
    // "%02d:%02d:%02d" of (end - current) updates of `frameTime` ms each.
    static std::string DemoTimeLeft(int endUpdateCount, int updateCount, int frameTime);

private:
    PreciseTimer m_stopwatch;
    int m_frames = 0;
    int m_shownRate = 0;
    bool m_firstMeasure = true;
};

} // namespace Vorn
