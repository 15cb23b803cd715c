#include "framework/graphics/ImageAnimation.h"

#include <cstddef>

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
    if (lastDelay > 0)
        SetFrameDelay(mFrameCount - 1, lastDelay);

    if (mPerFrameDelays.empty())
        mTotalDuration = mFrameDelay * mFrameCount;
    else
    {
        mPerFrameDelays.resize(static_cast<size_t>(mFrameCount), 0);
        mTotalDuration = 0;
        for (int& delay : mPerFrameDelays)
        {
            if (delay < 1)
                delay = mFrameDelay;
            mTotalDuration += delay;
        }
    }

    if (!mFrameMap.empty())
        mFrameMap.resize(static_cast<size_t>(mFrameCount));
}

} // namespace Vorn
