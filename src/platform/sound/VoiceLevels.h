#pragma once

#include "platform/display/DisplayResults.h"
#include "platform/sound/SampleSpan.h"

#include <cstdint>

namespace platform {

// Volume, pan and frequency of one mixer voice, with the limits the sound
// calls enforce, and what they come to in the mix: the gain of each side and
// the step through the source per output frame.
//
// A level of h hundredths of a decibel scales by 10^(h / 2000); -10000 is
// silent. A pan of p attenuates the other side by |p| the same way.
class VoiceLevels
{
public:
    // `original_frequency` is the source's own rate, 100 to 100000.
    explicit VoiceLevels(uint32_t original_frequency);

    // DSERR_INVALIDPARAM outside -10000..0 (volume), -10000..10000 (pan) or
    // 100..100000 (frequency; 0 restores the original rate). A refused value
    // leaves the previous one.
    ResultCode set_volume(int32_t hundredths);
    ResultCode set_pan(int32_t hundredths);
    ResultCode set_frequency(uint32_t hertz);

    int32_t volume() const { return volume_; }
    int32_t pan() const { return pan_; }
    uint32_t frequency() const { return frequency_; }

    VoiceGains gains() const { return gains_; }
    // Source frames per output frame in 32.32 fixed point.
    uint64_t step() const;

private:
    void update_gains();

    uint32_t original_frequency_;
    uint32_t frequency_;
    int32_t volume_ = 0;
    int32_t pan_ = 0;
    VoiceGains gains_;
};

} // namespace platform
