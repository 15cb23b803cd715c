/*
 * Advances a song's volume by a signed step until it passes a limit, where it is clamped and the
 * step zeroed, so later updates report Still.
 */
#include "framework/resources/MusicFade.h"

namespace Vorn {

void MusicFade::FadeOut(bool stopWhenFaded, double speed)
{
    mVolumeAdd = -speed;
    mStopOnFade = stopWhenFaded;
}

MusicFade::Step MusicFade::Update()
{
    if (mVolumeAdd == 0.0)
        return Step::Still;
    mVolume += mVolumeAdd;
    if (mVolume > mVolumeCap) {
        mVolume = mVolumeCap;
        mVolumeAdd = 0.0;
    } else if (mVolume < 0.0) {
        // From 0.5 at speed 0.25 the volume goes 0.25, 0, and the third update ends the fade.
        mVolume = 0.0;
        mVolumeAdd = 0.0;
        if (mStopOnFade)
            return Step::FadedOut;
    }
    return Step::Moved;
}

} // namespace Vorn
