/*
 * Builds WAVE files and sample patterns in memory and lets a test pull mixed sound out of the
 * program's output by hand. A test based on MusicTest puts its bytes into a temporary folder with
 * File, has the program play them, then calls Mix for the next frames and checks them with Left or
 * Peak.
 */
#pragma once

#include "platform/music/MusicTestModule.h"  // tests/platform/music
#include "platform/sound/SoundMixer.h"
#include "platform/sound/SoundOutput.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace musictest {

// A 16-bit PCM RIFF WAVE file of `samples` (interleaved when stereo).
inline std::string WavFile(const std::vector<int16_t>& samples, uint16_t channels = 1, uint32_t rate = 44100)
{
    std::string bytes;
    // RIFF numbers are little-endian: the lowest byte goes first, so 44100 (0xAC44) is written as
    // 44 AC 00 00.
    const auto put32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) bytes += char(v >> (8 * i)); };
    const auto put16 = [&](uint16_t v) { bytes += char(v & 0xFF); bytes += char(v >> 8); };
    const auto data = uint32_t(samples.size() * 2);
    bytes += "RIFF";
    // The size counts what follows this field: 4 bytes for WAVE, 24 for the format chunk and 8 for
    // the data chunk's head make 36.
    put32(36 + data);
    bytes += "WAVEfmt ";
    put32(16);
    put16(1);
    put16(channels);
    put32(rate);
    put32(rate * channels * 2);
    put16(uint16_t(channels * 2));
    put16(16);
    bytes += "data";
    put32(data);
    for (int16_t s : samples)
        put16(uint16_t(s));
    return bytes;
}

inline std::vector<int16_t> Constant(size_t frames, int16_t value) { return std::vector<int16_t>(frames, value); }

// 0, 1, 2, ... : a frame's value is its position.
inline std::vector<int16_t> Ramp(size_t frames)
{
    std::vector<int16_t> samples(frames);
    // Value and position agree up to frame 32767, the largest an int16_t holds.
    for (size_t i = 0; i < frames; ++i)
        samples[i] = int16_t(i);
    return samples;
}

// The program's audio output run by hand, and a folder for the test's files.
class MusicTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        output = platform::SoundOutput::acquire();
        ASSERT_TRUE(output) << "the dummy audio driver opens";
        output->set_hand_driven(true);
    }

    // Mixes `frames` stereo frames.
    std::vector<int16_t> Mix(size_t frames)
    {
        std::vector<int16_t> out(frames * 2);
        output->mixer()->mix(out.data(), frames);
        return out;
    }

    static std::vector<int16_t> Left(const std::vector<int16_t>& out)
    {
        std::vector<int16_t> side;
        for (size_t i = 0; i < out.size(); i += 2)
            side.push_back(out[i]);
        return side;
    }

    static int Peak(const std::vector<int16_t>& out)
    {
        int peak = 0;
        // Widened to int first, so that -32768 gives 32768, which int16_t cannot hold.
        for (int16_t s : out)
            peak = std::max(peak, std::abs(int(s)));
        return peak;
    }

    std::string File(const std::string& name, const std::string& bytes)
    {
        testsupport::write_file(dir.path() / name, bytes);
        return dir.file(name);
    }

    std::shared_ptr<platform::SoundOutput> output;
    testsupport::TempDir dir;
};

} // namespace musictest
