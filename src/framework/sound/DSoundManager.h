#pragma once

#include "framework/sound/SoundManager.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class LibraryModule;
class SoundBuffer;
class SoundDevice;
class Window;
}

namespace Vorn {

class DSoundInstance;

// The sound manager over the sound library "dsound.dll": each loaded sound
// is one static buffer holding the whole decoded sound, each instance a
// duplicate of it, up to kInstanceSlots at once. Sounds loaded by name stay
// loaded while ids last; when none is free, the one used least recently that
// no live instance plays gives its id up. Ids loaded by id (resource groups)
// are never given up. Used on the main thread.
class DSoundManager : public SoundManager
{
public:
    static constexpr int kInstanceSlots = 32;
    // Released instances are swept at most this often, or when a slot is needed.
    static constexpr uint32_t kPurgeIntervalMs = 1000;

    // Without a window (the program's no-sound switch), or when the sound
    // library or its device is missing, sound is off: loads count as done
    // and instances are silent. With `useFMod` and sound on, the FMOD
    // library is started too, to decode MP3 sound effects; the program ends
    // when "fmod.dll" or one of its entry points is missing.
    explicit DSoundManager(platform::Window* window, bool useFMod = false);
    ~DSoundManager() override;
    DSoundManager(const DSoundManager&) = delete;
    DSoundManager& operator=(const DSoundManager&) = delete;

    bool IsInitialized() override;
    // When every id is taken, a sound loaded by name is given up (see above).
    int LoadSound(const std::string& name) override;
    // Looks, in this order, for the decoded copy in the sound cache, then
    // name + ".wav", ".mp3" (only with FMOD), ".ogg" and ".au"; a decoded
    // MP3, Ogg or AU sound is written to the cache. A load that fails leaves
    // the id free.
    bool LoadSoundFile(int id, const std::string& name) override;
    void ReleaseSound(int id) override;
    void SetEffectsVolume(double volume) override;
    bool SetDefaultVolume(int id, double volume) override;
    bool SetDefaultPan(int id, int pan) override;
    SoundInstance* CreateInstance(int id) override;
    // How many instances of the id play now: what a listener hears of it.
    int CountPlayingInstances(int id) const;
    void ReleaseAllSounds() override;
    void ReleaseAllInstances() override;
    double GetSystemVolume() override;
    void SetSystemVolume(double volume) override;
    void SetWindow(platform::Window* window, bool windowed) override;
    void StopAllInstances() override;
    // When every id is taken, a sound loaded by name is given up (see above).
    int FindFreeSoundId() override;
    int CountLoadedSounds() override;

    double EffectsVolume() const { return m_effectsVolume; }

    // A linear volume (0 to 1) in hundredths of a decibel:
    // (log10(9v + 1) - 1) * 2333, truncated; below -2000 it is silence (-10000).
    static int VolumeToDecibels(double volume);

private:
    struct Sound
    {
        std::shared_ptr<platform::SoundBuffer> buffer;  // none: a free id
        std::string name;
        double baseVolume = 1.0;
        int basePan = 0;
        bool byName = false;  // loaded by LoadSound: may be given up for another
        uint64_t lastUse = 0; // the use count when LoadSound last asked for it
    };

    static bool ValidId(int id) { return id >= 0 && id < kSoundCount; }
    // Reads the first source of the sound that exists and decodes.
    std::shared_ptr<platform::SoundBuffer> ReadSound(const std::string& name);
    // A slot for a new instance, sweeping released ones; -1 when all are in use.
    int FreeInstanceSlot();
    // Whether an instance not yet released was made of the id.
    bool HasLiveInstance(int id) const;
    // Releases the sound loaded by name that was asked for least recently
    // and has no live instance; its id, or -1 when there is none.
    int GiveUpIdleSound();

    platform::LibraryModule* m_library = nullptr;
    std::shared_ptr<platform::SoundDevice> m_device;
    std::shared_ptr<platform::SoundBuffer> m_primary;
    std::array<Sound, kSoundCount> m_sounds;
    std::array<std::unique_ptr<DSoundInstance>, kInstanceSlots> m_instances;
    std::array<int, kInstanceSlots> m_instanceSounds{}; // the id each slot's instance was made of
    uint64_t m_useCount = 0;
    double m_effectsVolume = 1.0;
    uint32_t m_lastPurge = 0;
    bool m_useFMod = false;
};

} // namespace Vorn
