/*
 * Fills a mono sound sample by sample with a sliding sine, shaped by a fade-in and a decay.
 */
#include "SweptTone.h"

#include <algorithm>
#include <cmath>

PcmSound SweptTone(double seconds, double from_hz, double to_hz, double decay)
{
    constexpr double kTwoPi = 6.28318530717958647692;
    PcmSound sound;
    sound.samples.resize(static_cast<size_t>(seconds * sound.rate));
    double phase = 0.0;
    for (size_t i = 0; i < sound.samples.size(); ++i) {
        const double t = static_cast<double>(i) / sound.rate;
        // The phase is summed step by step; multiplying the current pitch by t would slide twice
        // as far.
        phase += kTwoPi * (from_hz + (to_hz - from_hz) * t / seconds) / sound.rate;
        const double attack = std::min(1.0, t / 0.01);
        sound.samples[i] = static_cast<float>(0.5 * attack * std::exp(-t / decay) * std::sin(phase));
    }
    return sound;
}
