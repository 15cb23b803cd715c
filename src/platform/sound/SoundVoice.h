#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// Something the mixer plays: a sound buffer or a stream. Called on the
// thread that mixes, with the mixer's lock held.
class SoundVoice
{
public:
    virtual ~SoundVoice() = default;

    // Adds `frames` stereo frames into `accum` (interleaved left/right).
    // Returns false once the voice has finished: the mixer then drops it.
    virtual bool mix_into(int32_t* accum, size_t frames) = 0;
};

} // namespace platform
