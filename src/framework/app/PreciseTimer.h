#pragma once

#include <cstdint>

namespace Vorn {

// A stopwatch on the high-resolution counter.
class PreciseTimer
{
public:
    void Start();
    // Fixes the elapsed time; nothing when not running.
    void Stop();
    // Milliseconds from the start to the stop, or to now while running.
    double GetDuration();
    bool IsRunning() const { return mRunning; }

private:
    uint64_t mStart = 0;
    double mDuration = 0.0;
    bool mRunning = false;
};

} // namespace Vorn
