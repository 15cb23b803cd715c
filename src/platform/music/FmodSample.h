#pragma once

#include "platform/music/FmodEntryPoints.h"

#include <cstdint>
#include <vector>

namespace platform::fmod {

// What a sample handle of "fmod.dll" points at: its frames and defaults.
struct Sample
{
    std::vector<uint8_t> data;  // frames of `mode`'s layout; never resized
    unsigned mode = kLoopOff | k16Bits | kMono;
    int frequency = 44100;
    int volume = kMaxSampleVolume;
    int pan = 128;
    int priority = 255;
    uint32_t loop_first = 0;
    uint32_t loop_last = 0;  // inclusive

    uint16_t channels() const { return mode & kStereo ? 2 : 1; }
    uint32_t frame_bytes() const { return channels() * (mode & k8Bits ? 1u : 2u); }
    uint32_t length() const { return uint32_t(data.size() / frame_bytes()); }
};

} // namespace platform::fmod
