/*
 * Decides whether a PCM format is playable, checking the basic fields first and then the two
 * derived from them.
 */
#include "platform/sound/WaveFormat.h"

#include "platform/sound/SoundFlags.h"
#include "platform/sound/SoundResults.h"

namespace platform {

ResultCode check_wave_format(const WaveFormat& format)
{
    if (format.format_tag != WAVE_FORMAT_PCM || (format.channels != 1 && format.channels != 2) ||
        (format.bits_per_sample != 8 && format.bits_per_sample != 16) ||
        format.samples_per_second < DSBFREQUENCY_MIN || format.samples_per_second > DSBFREQUENCY_MAX)
        return DSERR_BADFORMAT;
    const uint32_t block_align = uint32_t(format.channels) * format.bits_per_sample / 8;
    // 16-bit stereo at 44100 needs a block align of 4 and 176400 bytes per second; the range
    // checks above keep this product from overflowing.
    if (format.block_align != block_align || format.bytes_per_second != block_align * format.samples_per_second)
        return DSERR_INVALIDPARAM;
    return DS_OK;
}

} // namespace platform
