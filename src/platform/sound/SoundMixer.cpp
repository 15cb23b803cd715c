#include "platform/sound/SoundMixer.h"

#include "platform/sound/SoundVoice.h"
#include "platform/sound/WaveOutVolume.h"

#include <algorithm>

namespace platform {

namespace {

constexpr size_t kChunkFrames = 256;

int16_t saturate(int64_t sample)
{
    return static_cast<int16_t>(std::clamp<int64_t>(sample, INT16_MIN, INT16_MAX));
}

} // namespace

void SoundMixer::add(SoundVoice* voice)
{
    CriticalSectionGuard guard(lock_);
    if (std::find(voices_.begin(), voices_.end(), voice) == voices_.end())
        voices_.push_back(voice);
}

void SoundMixer::remove(SoundVoice* voice)
{
    CriticalSectionGuard guard(lock_);
    const auto found = std::find(voices_.begin(), voices_.end(), voice);
    if (found == voices_.end())
        return;
    // A voice's fill may stop or destroy voices in the middle of a mix: its
    // place is only emptied then, and dropped after the pass.
    if (mixing_)
        *found = nullptr;
    else
        voices_.erase(found);
}

void SoundMixer::mix(int16_t* out, size_t frames)
{
    CriticalSectionGuard guard(lock_);
    int32_t accum[kChunkFrames * kChannels];
    // The system output volume scales everything the program plays.
    const int64_t master = wave_out_volume();
    while (frames > 0) {
        const size_t chunk = std::min(frames, kChunkFrames);
        std::fill_n(accum, chunk * kChannels, 0);
        // By index: a voice may add voices while it mixes.
        mixing_ = true;
        for (size_t i = 0; i < voices_.size(); ++i) {
            if (voices_[i] && !voices_[i]->mix_into(accum, chunk))
                voices_[i] = nullptr;
        }
        mixing_ = false;
        voices_.erase(std::remove(voices_.begin(), voices_.end(), nullptr), voices_.end());
        for (size_t i = 0; i < chunk * kChannels; ++i)
            out[i] = saturate(accum[i] * master / kWaveOutVolumeMax);
        out += chunk * kChannels;
        frames -= chunk;
    }
}

} // namespace platform
