#pragma once

#include <string>

namespace platform {
class Window;
}

namespace Vorn {

class SoundInstance;

// The framework's sound effects: up to kSoundCount loaded sounds addressed
// by sound id 0 to 255, and playing instances of them. Ids outside that
// range are refused by every operation.
class SoundManager
{
public:
    static constexpr int kSoundCount = 256;

    virtual ~SoundManager() = default;

    // Whether a sound device is there; without one every load counts as
    // done and instances are silent.
    virtual bool IsInitialized() = 0;
    // The id of the sound loaded under `name` (letter case counts), loading
    // it into the highest free id when there is none; -1 when that fails.
    virtual int LoadSound(const std::string& name) = 0;
    // Loads the file `name` (without extension) into `id`, replacing what it held.
    virtual bool LoadSoundFile(int id, const std::string& name) = 0;
    virtual void ReleaseSound(int id) = 0;
    // Linear volume, 0 to 1, of every instance.
    virtual void SetEffectsVolume(double volume) = 0;
    // Base volume and pan that instances of the id start with.
    virtual bool SetDefaultVolume(int id, double volume) = 0;
    virtual bool SetDefaultPan(int id, int pan) = 0;
    // A new instance of a loaded id, owned by the manager; null when the id
    // holds no sound or every instance slot is in use.
    virtual SoundInstance* CreateInstance(int id) = 0;
    virtual void ReleaseAllSounds() = 0;
    virtual void ReleaseAllInstances() = 0;
    // The volume of everything the program plays, 0 to 1.
    virtual double GetSystemVolume() = 0;
    virtual void SetSystemVolume(double volume) = 0;
    virtual void SetWindow(platform::Window* window, bool windowed) = 0;
    // Stops every instance; each keeps its auto-release setting.
    virtual void StopAllInstances() = 0;
    // The lowest free id, or -1.
    virtual int FindFreeSoundId() = 0;
    virtual int CountLoadedSounds() = 0;
};

} // namespace Vorn
