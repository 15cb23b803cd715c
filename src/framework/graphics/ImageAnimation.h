#pragma once

#include <cstdint>
#include <vector>

namespace Vorn {

// How the cels of an animated image are played: the order of frames and the
// delay of each. The delays are in whatever unit the resource file gives.
class ImageAnimation
{
public:
    enum Kind : uint32_t
    {
        KIND_NONE = 0,
        KIND_ONCE = 1,
        KIND_PINGPONG = 2,
        KIND_LOOP = 3,
    };

    uint32_t mKind = KIND_NONE;
    int mFrameDelay = 1;
    int mFrameCount = 1;
    std::vector<int> mPerFrameDelays; // entries below 1 stand for mFrameDelay
    std::vector<int> mFrameMap;       // cel order, when given
    int mTotalDuration = 0;           // sum of all frame delays, set by Compute

    // Completes the record for `frameCount` cels; a first or last delay above 0
    // overrides the delay of the first or last frame.
    void Compute(int frameCount, int firstDelay, int lastDelay);

private:
    void SetFrameDelay(int frame, int delay);
};

} // namespace Vorn
