#pragma once

#include "framework/sound/SoundInstance.h"

#include <cstdint>
#include <memory>

namespace platform {
class SoundBuffer;
}

namespace Vorn {

class DSoundManager;

// A sound instance on its own duplicate of a loaded sound's buffer: the
// samples are shared, volume, pan, frequency and position are its own.
// Without a source buffer (no sound device) the instance is silent and
// every operation is harmless.
class DSoundInstance : public SoundInstance
{
public:
    // Duplicates `source`. A device that cannot duplicate a loaded sound
    // leaves the program unable to go on: the failure is shown and the
    // process ends with a non-zero exit code.
    DSoundInstance(DSoundManager& manager, const std::shared_ptr<platform::SoundBuffer>& source);
    ~DSoundInstance() override;
    DSoundInstance(const DSoundInstance&) = delete;
    DSoundInstance& operator=(const DSoundInstance&) = delete;

    void Release() override;
    void SetDefaultVolume(double volume) override;
    void SetDefaultPan(int pan) override;
    void SetPitch(double steps) override;
    void SetVolume(double volume) override;
    void SetPan(int pan) override;
    bool Play(bool looping, bool autoRelease) override;
    void Stop() override;
    bool IsPlaying() override;
    bool IsReleased() override;
    double GetVolume() override;

    // Stops without touching the auto-release setting, for the manager's
    // stopping of every sound.
    void StopKeepingAutoRelease();
    // Sets the buffer's volume from the base, instance and effects volumes.
    void ApplyVolume();

private:
    void ApplyPan();

    DSoundManager& m_manager;
    std::shared_ptr<platform::SoundBuffer> m_buffer;
    bool m_autoRelease = false;
    bool m_hasPlayed = false;
    bool m_released = false;
    int m_basePan = 0;
    double m_baseVolume = 1.0;
    int m_pan = 0;
    double m_volume = 1.0;
    uint32_t m_defaultFrequency = 44100;
};

} // namespace Vorn
