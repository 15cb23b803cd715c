#include "framework/app/PreciseTimer.h"

#include "platform/system/Clock.h"

namespace Vorn {

void PreciseTimer::Start()
{
    mStart = platform::performance_counter();
    mRunning = true;
}

void PreciseTimer::Stop()
{
    if (!mRunning)
        return;
    // The product in 64 bits keeps the precision of short spans.
    const uint64_t ticks = (platform::performance_counter() - mStart) * 1000;
    mDuration = static_cast<double>(ticks) / static_cast<double>(platform::performance_frequency());
    mRunning = false;
}

double PreciseTimer::GetDuration()
{
    if (mRunning) {
        Stop();
        mRunning = true;
    }
    return mDuration;
}

} // namespace Vorn
