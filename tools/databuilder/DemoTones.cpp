/*
 * Synthesises a gliding tone sample by sample, mixing a sine with repeatable noise and shaping
 * both with one envelope.
 */
#include "DemoTones.h"

#include <cmath>
#include <cstdint>

PcmSound Glide(double from_hz, double to_hz, double seconds, double fade_per_second, double noise)
{
    constexpr double kTwoPi = 6.28318530717958647692;
    PcmSound sound;
    const int frames = static_cast<int>(sound.rate * seconds);
    sound.samples.resize(static_cast<std::size_t>(frames));
    double phase = 0.0;
    uint32_t state = 12345u;  // a fixed noise sequence: the files come out the same every build
    for (int i = 0; i < frames; ++i)
    {
        const double t = double(i) / sound.rate;
        // The phase is summed step by step because the pitch keeps changing; multiplying the
        // current pitch by the time would overshoot the glide.
        phase += kTwoPi * (from_hz + (to_hz - from_hz) * t / seconds) / sound.rate;
        state = state * 1664525u + 1013904223u;
        const double hiss = double(state >> 8) / double(1u << 24) * 2.0 - 1.0;
        const double wave = (1.0 - noise) * std::sin(phase) + noise * hiss;
        // Rising over the first 4 ms avoids a click at the start.
        const double attack = std::min(1.0, t / 0.004);
        sound.samples[static_cast<std::size_t>(i)] = float(0.5 * attack * std::exp(-t * fade_per_second) * wave);
    }
    return sound;
}
