/*
 * Opens one SDL audio device on demand and shares it through a weak pointer, so the last holder to
 * let go closes it. The device's callback passes each block to the mixer through a raw pointer, so
 * the mixer has to outlive the device.
 */
#include "platform/sound/SoundOutput.h"

#include "platform/sound/SoundMixer.h"

#include <SDL.h>

#include <mutex>

namespace platform {

namespace {

constexpr Uint16 kDeviceFrames = 1024;

struct Shared
{
    std::mutex mutex;
    std::weak_ptr<SoundOutput> output;
};

Shared& shared()
{
    static Shared s;
    return s;
}

void SDLCALL pull(void* userdata, Uint8* stream, int bytes)
{
    // SDL counts in bytes: 4096 bytes of 16-bit stereo are 1024 frames.
    const size_t frames = size_t(bytes) / (sizeof(int16_t) * SoundMixer::kChannels);
    static_cast<SoundMixer*>(userdata)->mix(reinterpret_cast<int16_t*>(stream), frames);
}

} // namespace

std::shared_ptr<SoundOutput> SoundOutput::acquire()
{
    Shared& s = shared();
    // Held through the opening as well, so two first callers can't each open a device.
    std::lock_guard guard(s.mutex);
    if (auto output = s.output.lock())
        return output;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return nullptr;
    auto mixer = std::make_shared<SoundMixer>();
    SDL_AudioSpec wanted{};
    wanted.freq = int(SoundMixer::kFrequency);
    wanted.format = AUDIO_S16SYS;
    wanted.channels = SoundMixer::kChannels;
    wanted.samples = kDeviceFrames;
    wanted.callback = pull;
    wanted.userdata = mixer.get();
    // No changes allowed: SDL converts to whatever the device takes.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0) {
        // SDL counts subsystem starts, so a failed opening must give its own back.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::shared_ptr<SoundOutput> output(new SoundOutput(device, std::move(mixer)));
    s.output = output;
    // SDL opens devices paused; the callback first runs after this.
    SDL_PauseAudioDevice(device, 0);
    return output;
}

SoundOutput::SoundOutput(uint32_t device, std::shared_ptr<SoundMixer> mixer) : device_(device), mixer_(std::move(mixer))
{
}

SoundOutput::~SoundOutput()
{
    // Closing ends the callback while mixer_ still exists: members are destroyed after this body.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundOutput::set_hand_driven(bool hand_driven)
{
    // Pausing waits for a running callback to return.
    SDL_PauseAudioDevice(device_, hand_driven ? 1 : 0);
}

} // namespace platform
