#pragma once

namespace Vorn {

// One playing copy of a loaded sound, handed out and owned by the sound
// manager. The holder never deletes it: it lets go by calling Release, or by
// playing it with auto-release on, after which the manager sweeps it once
// it has stopped.
class SoundInstance
{
public:
    virtual ~SoundInstance() = default;

    // Stops the instance and hands it back to the manager.
    virtual void Release() = 0;
    // The sound's base volume (linear) and pan (hundredths of a decibel),
    // given by the manager from the sound id's settings.
    virtual void SetDefaultVolume(double volume) = 0;
    virtual void SetDefaultPan(int pan) = 0;
    // Shifts the playing rate by semitone steps; 0 plays at the sound's own rate.
    virtual void SetPitch(double steps) = 0;
    // Linear volume, 0 to 1.
    virtual void SetVolume(double volume) = 0;
    // Hundredths of a decibel added to the base pan: -10000 full left,
    // 10000 full right.
    virtual void SetPan(int pan) = 0;
    // Plays from the start; false when nothing can be heard.
    virtual bool Play(bool looping, bool autoRelease) = 0;
    // Stops and rewinds; clears auto-release.
    virtual void Stop() = 0;
    virtual bool IsPlaying() = 0;
    // Whether the instance has been let go; an auto-release instance that
    // has played to its end lets go here.
    virtual bool IsReleased() = 0;
    virtual double GetVolume() = 0;
};

} // namespace Vorn
