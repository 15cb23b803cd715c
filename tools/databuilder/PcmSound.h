#pragma once

#include <cstddef>
#include <vector>

// A synthesised sound: interleaved samples from -1 to 1.
struct PcmSound
{
    int channels = 1;
    int rate = 44100;
    std::vector<float> samples;

    size_t Frames() const { return samples.size() / static_cast<size_t>(channels); }
};
