/*
 * Turns the playback settings of an animated image into a frame order, a delay for each frame and
 * a total duration.
 */
#include "framework/graphics/ImageAnimation.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace Vorn {

void ImageAnimation::SetFrameDelay(int frame, int delay)
{
    if (static_cast<int>(mPerFrameDelays.size()) < frame + 1)
        mPerFrameDelays.resize(static_cast<size_t>(frame) + 1, 0);
    mPerFrameDelays[static_cast<size_t>(frame)] = delay;
}

void ImageAnimation::Compute(int frameCount, int firstDelay, int lastDelay)
{
    mFrameCount = frameCount > 0 ? frameCount : 1;
    if (mFrameDelay <= 0)
        mFrameDelay = 1;

    if (mKind == KIND_PINGPONG && mFrameCount > 1)
    {
        // The end cels are not doubled: 4 cels play as 0 1 2 3 2 1, so the count becomes 6 and a
        // repeat starts at 0 again.
        mFrameMap.clear();
        for (int i = 0; i < mFrameCount; ++i)
            mFrameMap.push_back(i);
        for (int i = mFrameCount - 2; i >= 1; --i)
            mFrameMap.push_back(i);
    }
    if (!mFrameMap.empty())
        mFrameCount = static_cast<int>(mFrameMap.size());

    if (firstDelay > 0)
        SetFrameDelay(0, firstDelay);
    // Must follow the frame map step, because the last frame is the last one played, not the last
    // cel.
    if (lastDelay > 0)
        SetFrameDelay(mFrameCount - 1, lastDelay);

    // Delays come from data files: the total saturates instead of
    // overflowing on absurd values.
    int64_t total = 0;
    if (mPerFrameDelays.empty())
        total = static_cast<int64_t>(mFrameDelay) * mFrameCount;
    else
    {
        mPerFrameDelays.resize(static_cast<size_t>(mFrameCount), 0);
        for (int& delay : mPerFrameDelays)
        {
            // Gaps left at 0 by SetFrameDelay take the common delay: 3 frames of 5 with a first
            // delay of 20 total 30.
            if (delay < 1)
                delay = mFrameDelay;
            total += delay;
        }
    }
    mTotalDuration = static_cast<int>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));

    if (!mFrameMap.empty())
        mFrameMap.resize(static_cast<size_t>(mFrameCount));
}

} // namespace Vorn
