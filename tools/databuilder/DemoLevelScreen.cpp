#include "DemoLevelScreen.h"

#include "DemoLights.h"
#include "PaintedImage.h"
#include "PcmSound.h"
#include "SweptTone.h"
#include "WaveWriter.h"

#include <cmath>
#include <cstddef>

namespace fs = std::filesystem;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Two seconds of a low hum whose loudness breathes once, so that the loop
// meets itself without a click.
PcmSound Hum()
{
    PcmSound sound;
    const size_t frames = static_cast<size_t>(sound.rate) * 2;
    sound.samples.resize(frames);
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / sound.rate;
        const double swell = 0.5 - 0.5 * std::cos(2.0 * kPi * t / 2.0);
        sound.samples[i] = static_cast<float>(0.12 * (0.6 + 0.4 * swell) *
                                              (std::sin(2.0 * kPi * 110.0 * t) + 0.4 * std::sin(2.0 * kPi * 165.0 * t)));
    }
    return sound;
}

} // namespace

void MakeDemoLevelScreen(const fs::path& data)
{
    // The corners of the hall stay in the dark until a light reaches them.
    SavePaintedImage(data / "Gui" / "images" / "hall_darkening.png", 1024, 768, DarkLevelShade);
    WriteWave(data / "sound/game/amb/hall_hum.wav", Hum());
    WriteWave(data / "sound/game/amb/hall_clock.wav", SweptTone(0.08, 2400.0, 1800.0, 0.02));
    WriteWave(data / "sound/game/start_level.wav", SweptTone(0.5, 440.0, 880.0, 0.25));
    WriteWave(data / "sound/game/game_level_failed.wav", SweptTone(0.8, 440.0, 180.0, 0.4));
}
