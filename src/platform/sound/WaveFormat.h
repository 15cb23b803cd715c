#pragma once

#include "platform/display/DisplayResults.h"

#include <cstdint>

namespace platform {

constexpr uint16_t WAVE_FORMAT_PCM = 1;

// Layout of PCM samples: 8-bit samples are unsigned, 16-bit ones signed;
// stereo frames hold the left sample first.
struct WaveFormat
{
    uint16_t format_tag = WAVE_FORMAT_PCM;
    uint16_t channels = 0;
    uint32_t samples_per_second = 0;
    uint32_t bytes_per_second = 0;  // block_align * samples_per_second
    uint16_t block_align = 0;       // channels * bits_per_sample / 8
    uint16_t bits_per_sample = 0;
    uint16_t extra_size = 0;        // bytes following the record; none are read
};

// DS_OK for a format a sound buffer plays: PCM, 1 or 2 channels, 8 or 16
// bits, 100 to 100000 samples per second (else DSERR_BADFORMAT), with block
// align and bytes per second that agree with those (else DSERR_INVALIDPARAM).
ResultCode check_wave_format(const WaveFormat& format);

} // namespace platform
