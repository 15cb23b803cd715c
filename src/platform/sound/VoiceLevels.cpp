/*
 * Turns volume, pan and frequency into the numbers the mixer multiplies and steps by. Setters
 * check the range before storing, and those for volume and pan recompute both gains at once, so
 * gains() is current after each call.
 */
#include "platform/sound/VoiceLevels.h"

#include "platform/sound/SoundFlags.h"
#include "platform/sound/SoundMixer.h"
#include "platform/sound/SoundResults.h"

#include <cmath>

namespace platform {

namespace {

int32_t gain_of(int32_t hundredths)
{
    // 65536 is full level: -600 gives 65536 * 10^-0.3, or 32846, about half.
    return static_cast<int32_t>(std::lround(65536.0 * std::pow(10.0, hundredths / 2000.0)));
}

} // namespace

VoiceLevels::VoiceLevels(uint32_t original_frequency)
    : original_frequency_(original_frequency), frequency_(original_frequency)
{
    update_gains();
}

ResultCode VoiceLevels::set_volume(int32_t hundredths)
{
    if (hundredths < DSBVOLUME_MIN || hundredths > DSBVOLUME_MAX)
        return DSERR_INVALIDPARAM;
    volume_ = hundredths;
    update_gains();
    return DS_OK;
}

ResultCode VoiceLevels::set_pan(int32_t hundredths)
{
    if (hundredths < DSBPAN_LEFT || hundredths > DSBPAN_RIGHT)
        return DSERR_INVALIDPARAM;
    pan_ = hundredths;
    update_gains();
    return DS_OK;
}

ResultCode VoiceLevels::set_frequency(uint32_t hertz)
{
    // Replaced before the range check, which would refuse 0.
    if (hertz == DSBFREQUENCY_ORIGINAL)
        hertz = original_frequency_;
    if (hertz < DSBFREQUENCY_MIN || hertz > DSBFREQUENCY_MAX)
        return DSERR_INVALIDPARAM;
    frequency_ = hertz;
    return DS_OK;
}

uint64_t VoiceLevels::step() const
{
    // Widened before the shift to keep the high bits: 22050 Hz against 44100 gives 0x80000000,
    // half a source frame per output frame.
    return (uint64_t(frequency_) << kPositionShift) / SoundMixer::kFrequency;
}

void VoiceLevels::update_gains()
{
    // Pan only ever attenuates: at 600 the left side drops by 600 and the right keeps the volume.
    gains_.left = gain_of(volume_ - (pan_ > 0 ? pan_ : 0));
    gains_.right = gain_of(volume_ + (pan_ < 0 ? pan_ : 0));
}

} // namespace platform
