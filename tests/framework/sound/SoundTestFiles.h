#pragma once

#include "framework/sound/DSoundManager.h"
#include "support/TempDir.h"

#include "platform/sound/SoundOutput.h"
#include "platform/window/Window.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace soundtest {

// 16-bit samples as little-endian bytes.
std::string Pcm16(const std::vector<int16_t>& samples);
// Samples 0, step, 2*step, ... (count of them).
std::vector<int16_t> Ramp(size_t count, int16_t step);

struct WaveLayout
{
    uint16_t channels = 1;
    uint32_t rate = 44100;
    uint16_t bits = 16;
    uint16_t formatTag = 1;
    bool withFormat = true;
};
// A RIFF/WAVE file holding `data`.
std::string WaveFile(const std::string& data, const WaveLayout& layout = {});

// An AU file: ".snd", the five big-endian header fields, then `data`.
std::string AuFile(uint32_t encoding, uint32_t rate, uint32_t channels, const std::string& data,
                   uint32_t sizeField);

// The samples of a loaded buffer, as its bytes.
std::string BufferBytes(platform::SoundBuffer& buffer);

// A sound manager on a (headless) window, inside a fresh current folder with
// its own common data folder, whose mixer the test runs by hand.
class SoundManagerTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes `bytes` to `name` in the current folder, creating its folders.
    void Write(const std::string& name, const std::string& bytes);
    // Writes name + ".wav" with 16-bit `samples` and loads it.
    int Load(const std::string& name, const std::vector<int16_t>& samples, uint32_t rate = 44100,
             uint16_t channels = 1);
    // Runs the mixer for `frames` stereo frames.
    std::vector<int16_t> Mix(size_t frames);
    static std::vector<int16_t> Left(const std::vector<int16_t>& out);
    static std::vector<int16_t> Right(const std::vector<int16_t>& out);

    testsupport::TempDir dir;
    std::string previousFolder;
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<Vorn::DSoundManager> manager;
    std::shared_ptr<platform::SoundOutput> output;
};

} // namespace soundtest
