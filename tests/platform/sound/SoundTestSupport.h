/*
 * Gives sound tests a fixture that turns sample vectors into device buffers and runs the mixer on
 * demand, so the output can be compared sample by sample. SetUp opens the device and puts its
 * output under hand control before a test makes its first buffer. make_buffer packs 16-bit samples
 * into bytes and hands them to make_raw, which creates the buffer and fills it through write. mix
 * then pulls frames from that same device.
 */
#pragma once

#include "platform/sound/SoundBuffer.h"
#include "platform/sound/SoundDevice.h"
#include "platform/sound/SoundFlags.h"
#include "platform/sound/SoundMixer.h"
#include "platform/sound/SoundOutput.h"
#include "platform/sound/SoundResults.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

// A sound device on the dummy audio driver whose mixer the test runs by hand.
class SoundTest : public ::testing::Test
{
protected:
    static constexpr uint32_t kControls =
        platform::DSBCAPS_CTRLVOLUME | platform::DSBCAPS_CTRLPAN | platform::DSBCAPS_CTRLFREQUENCY;

    void SetUp() override
    {
        ASSERT_EQ(platform::SoundDevice::create(device), platform::DS_OK);
        device->output().set_hand_driven(true);
    }

    static platform::WaveFormat pcm(uint16_t channels, uint32_t rate, uint16_t bits = 16)
    {
        platform::WaveFormat format;
        format.channels = channels;
        format.samples_per_second = rate;
        format.bits_per_sample = bits;
        // Bytes in one frame across its channels: 16-bit stereo gives 2 * 16 / 8 = 4. It must be
        // set before the byte rate, which is worked out from it: 4 * 44100 = 176400.
        format.block_align = uint16_t(channels * bits / 8);
        format.bytes_per_second = format.block_align * rate;
        return format;
    }

    // A buffer holding `bytes` as they are, in `format`.
    std::shared_ptr<platform::SoundBuffer> make_raw(const std::vector<uint8_t>& bytes, const platform::WaveFormat& format,
                                                    uint32_t flags = kControls)
    {
        const platform::SoundBufferDescription description{flags, uint32_t(bytes.size()), &format};
        std::shared_ptr<platform::SoundBuffer> buffer;
        EXPECT_EQ(device->create_buffer(description, buffer), platform::DS_OK);
        // A failed creation does not stop the test, so the pointer may be null here and is then
        // returned as null.
        if (buffer)
            write(*buffer, bytes);
        return buffer;
    }

    // A 16-bit buffer of `samples` (interleaved when stereo).
    std::shared_ptr<platform::SoundBuffer> make_buffer(const std::vector<int16_t>& samples, uint16_t channels = 1,
                                                       uint32_t rate = 44100, uint32_t flags = kControls)
    {
        std::vector<uint8_t> bytes(samples.size() * 2);
        std::memcpy(bytes.data(), samples.data(), bytes.size());
        return make_raw(bytes, pcm(channels, rate), flags);
    }

    static void write(platform::SoundBuffer& buffer, const std::vector<uint8_t>& bytes)
    {
        platform::LockedRegion first, second;
        ASSERT_EQ(buffer.lock(0, 0, first, second, platform::DSBLOCK_ENTIREBUFFER), platform::DS_OK);
        // Only the first region is filled, so the lock must give the whole buffer in one piece. A
        // failed ASSERT leaves this helper, not the calling test.
        ASSERT_EQ(first.bytes, bytes.size());
        std::memcpy(first.data, bytes.data(), bytes.size());
        ASSERT_EQ(buffer.unlock(first, second), platform::DS_OK);
    }

    // Runs the mixer for `frames` stereo frames.
    std::vector<int16_t> mix(size_t frames)
    {
        // Two samples per frame. The filler is not silence, so a sample the mixer did not write
        // stands out.
        std::vector<int16_t> out(frames * 2, 12345);
        device->output().mixer()->mix(out.data(), frames);
        return out;
    }

    static std::vector<int16_t> left(const std::vector<int16_t>& out)
    {
        std::vector<int16_t> side;
        // Left samples sit at the even indexes: {1, 2, 3, 4} gives {1, 3}.
        for (size_t i = 0; i < out.size(); i += 2)
            side.push_back(out[i]);
        return side;
    }

    static uint32_t status(const platform::SoundBuffer& buffer)
    {
        uint32_t bits = 0;
        EXPECT_EQ(buffer.get_status(bits), platform::DS_OK);
        return bits;
    }

    // A sample scaled by h hundredths of a decibel.
    static double scaled(int sample, int hundredths) { return sample * std::pow(10.0, hundredths / 2000.0); }

    std::shared_ptr<platform::SoundDevice> device;
};
