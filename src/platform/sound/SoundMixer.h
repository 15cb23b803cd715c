#pragma once

#include "platform/system/CriticalSection.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class SoundVoice;

// Mixes the playing voices into 16-bit stereo at 44100 frames per second,
// saturating at the 16-bit limits. Its lock is the one every buffer and
// stream call takes, so nothing changes under a mix. The audio output runs
// mix() from its own thread; tests run it by hand and hear exactly what plays.
class SoundMixer
{
public:
    static constexpr uint32_t kFrequency = 44100;
    static constexpr uint16_t kChannels = 2;

    SoundMixer() = default;
    SoundMixer(const SoundMixer&) = delete;
    SoundMixer& operator=(const SoundMixer&) = delete;

    CriticalSection& lock() { return lock_; }

    // A voice plays from the next mix on until it finishes or is removed.
    // Adding a voice twice plays it once. Voices remove themselves before
    // they are destroyed.
    void add(SoundVoice* voice);
    void remove(SoundVoice* voice);

    // Writes `frames` interleaved stereo frames.
    void mix(int16_t* out, size_t frames);

private:
    CriticalSection lock_;
    std::vector<SoundVoice*> voices_;
    bool mixing_ = false;
};

} // namespace platform
