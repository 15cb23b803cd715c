#pragma once

#include <cstdint>
#include <memory>

namespace platform {

class SoundMixer;

// The program's audio output: one SDL audio device at 44100 Hz, 16-bit
// stereo, whose callback runs the one mixer that sound buffers and music
// streams play into. Open while anyone holds it.
class SoundOutput
{
public:
    // The open output, opening it when nobody holds it; null when no audio
    // device opens (no driver, no device).
    static std::shared_ptr<SoundOutput> acquire();
    ~SoundOutput();
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    const std::shared_ptr<SoundMixer>& mixer() const { return mixer_; }

    // While hand-driven the device pulls nothing (it plays silence) and the
    // mixer moves only when someone calls its mix(): tests hear exactly what
    // they mix.
    void set_hand_driven(bool hand_driven);

private:
    SoundOutput(uint32_t device, std::shared_ptr<SoundMixer> mixer);

    uint32_t device_;
    std::shared_ptr<SoundMixer> mixer_;
};

} // namespace platform
