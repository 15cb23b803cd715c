#pragma once

namespace Vorn {

// The volume state both music players keep per song: its volume, the step a
// fade adds per update, the cap a fade-in stops at, and whether the song
// stops once faded out.
struct MusicFade
{
    enum class Step { Still, Moved, FadedOut };

    double mVolume = 0.0;
    double mVolumeAdd = 0.0;
    double mVolumeCap = 1.0;
    bool mStopOnFade = false;

    // Starts fading out by `speed` per update.
    void FadeOut(bool stopWhenFaded, double speed);
    // One update of a fade: Still when not fading; FadedOut when the volume
    // reached 0 and the song is to stop; Moved otherwise.
    Step Update();
};

} // namespace Vorn
