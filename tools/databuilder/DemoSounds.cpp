#include "DemoSounds.h"

#include "OggWriter.h"
#include "PcmSound.h"
#include "TrackerModule.h"
#include "WaveWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr double kTwoPi = 6.28318530717958647692;

PcmSound Silence(int channels, int rate, double seconds)
{
    PcmSound sound;
    sound.channels = channels;
    sound.rate = rate;
    sound.samples.assign(static_cast<size_t>(seconds * rate) * static_cast<size_t>(channels), 0.0f);
    return sound;
}

// Noise from a fixed seed, so that every build makes the same files.
class Noise
{
public:
    double Next()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return static_cast<double>(m_state >> 8) / static_cast<double>(1u << 23) - 1.0;
    }

private:
    uint32_t m_state = 0x2545F491u;
};

// Scales the sound so that its loudest sample is `peak`.
void Normalise(PcmSound& sound, float peak)
{
    float loudest = 0.0f;
    for (float sample : sound.samples)
        loudest = std::max(loudest, std::abs(sample));
    if (loudest > 0.0f) {
        for (float& sample : sound.samples)
            sample *= peak / loudest;
    }
}

// A button click: a bright tick over a breath of noise, 30 ms.
PcmSound Click()
{
    PcmSound sound = Silence(1, 44100, 0.03);
    Noise noise;
    for (size_t i = 0; i < sound.samples.size(); ++i) {
        const double t = static_cast<double>(i) / sound.rate;
        const double tick = std::sin(kTwoPi * 2400.0 * t) * std::exp(-t / 0.004);
        const double breath = 0.3 * noise.Next() * std::exp(-t / 0.002);
        sound.samples[i] = static_cast<float>(tick + breath);
    }
    Normalise(sound, 0.7f);
    return sound;
}

// A bell: the inharmonic partials of a struck bar, each dying at its own
// pace, 1.2 s.
PcmSound Chime()
{
    struct Partial
    {
        double ratio, level, decay;
    };
    constexpr std::array<Partial, 4> kPartials{
        {{1.0, 1.0, 0.45}, {2.76, 0.5, 0.25}, {5.40, 0.25, 0.12}, {8.93, 0.12, 0.06}}};
    constexpr double kBase = 880.0;
    PcmSound sound = Silence(1, 44100, 1.2);
    for (size_t i = 0; i < sound.samples.size(); ++i) {
        const double t = static_cast<double>(i) / sound.rate;
        const double attack = std::min(1.0, t / 0.004);
        double value = 0.0;
        for (const Partial& p : kPartials)
            value += p.level * std::sin(kTwoPi * kBase * p.ratio * t) * std::exp(-t / p.decay);
        sound.samples[i] = static_cast<float>(attack * value);
    }
    Normalise(sound, 0.6f);
    return sound;
}

// A whoosh: noise through a low-pass filter whose corner sweeps up and down
// while the level swells and fades, 0.6 s at 22050 Hz.
PcmSound Whoosh()
{
    PcmSound sound = Silence(1, 22050, 0.6);
    Noise noise;
    double low = 0.0;
    const double length = static_cast<double>(sound.samples.size());
    for (size_t i = 0; i < sound.samples.size(); ++i) {
        const double phase = static_cast<double>(i) / length;
        const double swell = std::sin(kTwoPi * 0.5 * phase);
        const double corner = 300.0 + 2500.0 * swell;
        const double smoothing = 1.0 - std::exp(-kTwoPi * corner / sound.rate);
        low += smoothing * (noise.Next() - low);
        sound.samples[i] = static_cast<float>(swell * swell * low);
    }
    Normalise(sound, 0.5f);
    return sound;
}

double NoteFrequency(int midiNote)
{
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

// One note of the music: times in seconds, pitch as a MIDI note number;
// the envelope rises for `attack` seconds and falls with `decay`; pan runs
// from -1 (left) to 1 (right).
struct Note
{
    double start, length;
    int pitch;
    double level, attack, decay, pan;
};

// Adds the note to a stereo sound; `harmonics` gives the levels of its
// first three harmonics.
void AddNote(PcmSound& music, const Note& note, const std::array<double, 3>& harmonics)
{
    const double frequency = NoteFrequency(note.pitch);
    const auto first = static_cast<size_t>(note.start * music.rate);
    const size_t frames = std::min(static_cast<size_t>(note.length * music.rate), music.Frames() - first);
    const double left = note.level * std::sqrt(0.5 * (1.0 - note.pan));
    const double right = note.level * std::sqrt(0.5 * (1.0 + note.pan));
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / music.rate;
        // A short release at the end keeps the note from clicking off.
        const double release = std::min(1.0, (note.length - t) / 0.02);
        const double envelope = std::min(1.0, t / note.attack) * std::exp(-t / note.decay) * release;
        double value = 0.0;
        for (size_t h = 0; h < harmonics.size(); ++h)
            value += harmonics[h] * std::sin(kTwoPi * frequency * static_cast<double>(h + 1) * t);
        value *= envelope;
        music.samples[2 * (first + i)] += static_cast<float>(value * left);
        music.samples[2 * (first + i) + 1] += static_cast<float>(value * right);
    }
}

// The background music: four bars of A minor, F, C and G, each a soft pad
// under an arpeggio of eighth notes that wanders between the speakers, 8 s.
PcmSound Dusk()
{
    constexpr double kBar = 2.0;
    constexpr double kEighth = kBar / 8.0;
    constexpr std::array<std::array<int, 3>, 4> kChords{{{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}}};
    constexpr std::array<int, 8> kArpeggio{0, 1, 2, 1, 0, 2, 1, 2};
    PcmSound music = Silence(2, 44100, kBar * static_cast<double>(kChords.size()));
    for (size_t bar = 0; bar < kChords.size(); ++bar) {
        const double start = kBar * static_cast<double>(bar);
        for (size_t voice = 0; voice < 3; ++voice) {
            const double pan = -0.5 + 0.5 * static_cast<double>(voice);
            AddNote(music, {start, kBar, kChords[bar][voice] - 12, 0.18, 0.4, 3.0, pan}, {1.0, 0.3, 0.1});
        }
        for (size_t step = 0; step < kArpeggio.size(); ++step) {
            const double pan = std::sin(kTwoPi * static_cast<double>(bar * kArpeggio.size() + step) / 16.0) * 0.7;
            const int pitch = kChords[bar][static_cast<size_t>(kArpeggio[step])] + 12;
            AddNote(music, {start + kEighth * static_cast<double>(step), kEighth * 1.5, pitch, 0.25, 0.005, 0.2, pan},
                    {1.0, 0.15, 0.05});
        }
    }
    Normalise(music, 0.8f);
    return music;
}

// Signed 8-bit samples of `count` values of `wave`(i).
template <typename Wave>
std::vector<int8_t> Samples8(size_t count, Wave wave)
{
    std::vector<int8_t> data(count);
    for (size_t i = 0; i < count; ++i)
        data[i] = static_cast<int8_t>(std::lround(std::clamp(wave(static_cast<double>(i)), -1.0, 1.0) * 127.0));
    return data;
}

// The second track, a tracker module over the same four chords: a looping
// bass, a plucked arpeggio with a counter-voice, and a hi-hat on the
// off-beats. The samples hold one cycle in 32 values, which the format
// plays at the pitch of the note they are given.
TrackerModule Lanterns()
{
    constexpr double kCycle = 32.0;
    constexpr std::array<std::array<int, 3>, 4> kChords{{{9, 12, 16}, {5, 9, 12}, {0, 4, 7}, {7, 11, 14}}};
    constexpr int kRowsPerChord = TrackerModule::kRows / static_cast<int>(kChords.size());
    TrackerModule module;
    const int pluck = module.AddSample("pluck", Samples8(3000, [&](double i) {
        const double phase = kTwoPi * i / kCycle;
        return (std::sin(phase) + 0.3 * std::sin(2.0 * phase)) * std::exp(-i / 900.0);
    }), 64, -1);
    const int bass = module.AddSample("bass", Samples8(32, [&](double i) {
        const double phase = kTwoPi * i / kCycle;
        return 0.8 * std::sin(phase) + 0.2 * std::sin(3.0 * phase);
    }), 64, 0);
    Noise noise;
    const int hat = module.AddSample("hat", Samples8(400, [&](double i) { return noise.Next() * std::exp(-i / 60.0); }),
                                     64, -1);
    for (int chord = 0; chord < static_cast<int>(kChords.size()); ++chord) {
        const auto& tones = kChords[static_cast<size_t>(chord)];
        const int first = chord * kRowsPerChord;
        module.SetNote(first, 0, bass, tones[0], 40);
        module.SetNote(first + 8, 0, bass, tones[0], 30);
        for (int step = 0; step < kRowsPerChord / 2; ++step)
            module.SetNote(first + 2 * step, 1, pluck, tones[static_cast<size_t>(step % 3)] + 12, 48);
        for (int row : {0, 6, 12})
            module.SetNote(first + row, 2, pluck, tones[1] + 12 + (row == 6 ? 7 : 0), 28);
        for (int row = 2; row < kRowsPerChord; row += 4)
            module.SetNote(first + row, 3, hat, 24, 20);
    }
    return module;
}

} // namespace

void MakeDemoSounds(const fs::path& soundFolder, const fs::path& musicFolder, const std::string& musicPath)
{
    WriteWave(soundFolder / "click.wav", Click());
    WriteWave(soundFolder / "chime.wav", Chime());
    WriteOgg(soundFolder / "whoosh.ogg", Whoosh(), 0.3f);

    WriteOgg(musicFolder / "dusk.ogg", Dusk(), 0.3f);
    Lanterns().Write(musicFolder / "lanterns.mod", "Lanterns");
    std::ofstream playlist(musicFolder / "playlist.txt", std::ios::binary | std::ios::trunc);
    playlist << musicPath << "/dusk.ogg\n" << musicPath << "/lanterns.mod\n";
    if (!playlist.flush())
        throw std::runtime_error("cannot write " + (musicFolder / "playlist.txt").string());
}
