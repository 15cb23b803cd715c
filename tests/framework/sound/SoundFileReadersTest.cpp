/*
 * Checks the WAV, AU and Ogg Vorbis readers directly, without a sound manager. Most tests build
 * the bytes of a file in memory, damage them where wanted, write them to a temporary folder with
 * Put and hand the path to a reader along with the fixture's device. A good file must give a
 * buffer with the expected format or samples, a bad one a null pointer. The refusal tests run
 * through tables of cases that reuse one file name, and a failure prints the label of its case.
 */
#include "SoundTestFiles.h"

#include "framework/resources/PakInterface.h"
#include "framework/resources/PakWriter.h"
#include "framework/sound/SoundFileReaders.h"

#include "platform/sound/SoundBuffer.h"
#include "platform/sound/SoundDevice.h"
#include "platform/sound/SoundResults.h"
#include "platform/sound/WaveFormat.h"

#include <cmath>

using namespace soundtest;

namespace {

// The readers on a device of their own, reading files of a temporary folder.
class SoundFileReadersTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(platform::SoundDevice::create(device), platform::DS_OK); }

    // Returns the full path, because this fixture leaves the current folder alone and a bare name
    // would not be looked up below dir.
    std::string Put(const std::string& name, const std::string& bytes)
    {
        testsupport::write_file(dir.path() / name, bytes);
        return dir.file(name);
    }

    static platform::WaveFormat Format(platform::SoundBuffer& buffer)
    {
        platform::WaveFormat format;
        EXPECT_EQ(buffer.get_format(format), platform::DS_OK);
        return format;
    }

    // Joins the bytes in pairs, low byte first, and leaves out a lone last byte. It suits 16-bit
    // buffers only, so the 8-bit test compares BufferBytes instead.
    static std::vector<int16_t> Samples(platform::SoundBuffer& buffer)
    {
        const std::string bytes = BufferBytes(buffer);
        std::vector<int16_t> samples;
        for (size_t i = 0; i + 1 < bytes.size(); i += 2)
            samples.push_back(int16_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8));
        return samples;
    }

    testsupport::TempDir dir;
    std::shared_ptr<platform::SoundDevice> device;
};

// tone441.ogg: 0.1 s of a 441 Hz sine of amplitude 8000, mono at 22050 Hz,
// encoded at quality 2.
const std::string kTone = std::string(VANTREL_FIXTURES) + "/tone441.ogg";

} // namespace

TEST_F(SoundFileReadersTest, WavePcmKeepsItsFormatAndSamples)
{
    // Three stereo frames with both ends of the 16-bit range; 2 channels of 2 bytes make the
    // block_align of 4.
    const std::vector<int16_t> samples{0, -1, 32767, -32768, 1234, -4321};
    WaveLayout layout;
    layout.channels = 2;
    layout.rate = 11025;
    auto buffer = Vorn::ReadWaveFile(*device, Put("s.wav", WaveFile(Pcm16(samples), layout)));
    ASSERT_NE(buffer, nullptr);
    const auto format = Format(*buffer);
    EXPECT_EQ(format.channels, 2);
    EXPECT_EQ(format.samples_per_second, 11025u);
    EXPECT_EQ(format.bits_per_sample, 16);
    EXPECT_EQ(format.block_align, 4);
    EXPECT_EQ(Samples(*buffer), samples);
}

TEST_F(SoundFileReadersTest, WaveWithoutFormatChunkIsSixteenBitMonoAt22050)
{
    WaveLayout layout;
    layout.withFormat = false;
    auto buffer = Vorn::ReadWaveFile(*device, Put("s.wav", WaveFile(Pcm16({5, 6, 7}), layout)));
    ASSERT_NE(buffer, nullptr);
    const auto format = Format(*buffer);
    EXPECT_EQ(format.channels, 1);
    EXPECT_EQ(format.samples_per_second, 22050u);
    EXPECT_EQ(format.bits_per_sample, 16);
}

TEST_F(SoundFileReadersTest, WaveSkipsChunksItDoesNotKnow)
{
    // The chunk inserted at 36, after 12 bytes of RIFF header and 24 of format chunk, holds 3
    // bytes and no padding. The data chunk then begins at 36 + 11 = 47, which a reader that rounds
    // odd sizes up would miss.
    std::string file = WaveFile(Pcm16({9, 8}));
    // A "LIST" chunk between "fmt " and "data".
    file.insert(36, std::string("LIST\x03\0\0\0abc", 11));
    auto buffer = Vorn::ReadWaveFile(*device, Put("s.wav", file));
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(Samples(*buffer), (std::vector<int16_t>{9, 8}));
}

TEST_F(SoundFileReadersTest, WaveFilesThatCannotPlayAreRefused)
{
    WaveLayout floatFormat;
    floatFormat.formatTag = 3;
    WaveLayout threeChannels;
    threeChannels.channels = 3;
    WaveLayout hugeCounts;
    hugeCounts.channels = 0xFFFF;
    hugeCounts.bits = 0xFFFF;
    std::string truncated = WaveFile(Pcm16({1, 2, 3, 4}));
    // The data chunk still claims 8 bytes, but 6 are left.
    truncated.resize(truncated.size() - 2);
    std::string hugeData = WaveFile(Pcm16({1, 2}));
    // Offset 40 holds the data size. 0x7FFFFFF0 is positive even as a signed number, and adding
    // the 44 bytes in front of the data passes the signed 32-bit limit.
    hugeData.replace(40, 4, "\xF0\xFF\xFF\x7F");
    const struct
    {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"float samples", WaveFile(Pcm16({1, 2}), floatFormat)},
        {"three channels", WaveFile(Pcm16({1, 2, 3}), threeChannels)},
        {"huge channel and bit counts", WaveFile(Pcm16({1, 2}), hugeCounts)},
        {"data cut short", truncated},
        {"data size beyond the file", hugeData},
        {"no data chunk", WaveFile("").substr(0, 36)},
        {"not RIFF", "RIFX" + WaveFile(Pcm16({1, 2})).substr(4)},
        {"not WAVE", WaveFile(Pcm16({1, 2})).replace(8, 4, "AVI ")},
        {"empty", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Vorn::ReadWaveFile(*device, Put("bad.wav", c.bytes)), nullptr) << c.what;
    EXPECT_EQ(Vorn::ReadWaveFile(*device, dir.file("missing.wav")), nullptr);
}

TEST_F(SoundFileReadersTest, MuLawBecomesSixteenBitSamples)
{
    auto buffer = Vorn::ReadAuFile(*device, Put("s.au", AuFile(1, 8000, 1, std::string("\x00\xFF\x80\x81\x7F\x01", 6), 6)));
    ASSERT_NE(buffer, nullptr);
    const auto format = Format(*buffer);
    EXPECT_EQ(format.bits_per_sample, 16);
    EXPECT_EQ(format.samples_per_second, 8000u);
    // The top bit picks the sign: 0x80 gives 1020 and 0x00 gives -1020, 0x81 and 0x01 give 30592
    // and -30592, and both 0xFF and 0x7F give 0.
    EXPECT_EQ(Samples(*buffer), (std::vector<int16_t>{-1020, 0, 1020, 30592, 0, -30592}));
}

TEST_F(SoundFileReadersTest, LinearEightBitAuBecomesUnsignedEightBitSamples)
{
    auto buffer = Vorn::ReadAuFile(*device, Put("s.au", AuFile(2, 11025, 2, std::string("\x00\x7F\x80\xFF", 4), 4)));
    ASSERT_NE(buffer, nullptr);
    const auto format = Format(*buffer);
    EXPECT_EQ(format.bits_per_sample, 8);
    EXPECT_EQ(format.channels, 2);
    // Signed samples move up by 128, so -128, stored as 0x80, becomes 0x00, and 0 becomes 0x80.
    EXPECT_EQ(BufferBytes(*buffer), std::string("\x80\xFF\x00\x7F", 4));
}

TEST_F(SoundFileReadersTest, AuWithoutADataSizeReadsToTheEnd)
{
    // A size field of 0xFFFFFFFF stands for an unknown length, so the three bytes present are
    // taken; a size that is merely too large, such as 0x7FFFFFFF, is refused in the next test.
    auto buffer = Vorn::ReadAuFile(*device, Put("s.au", AuFile(1, 8000, 1, std::string("\xFF\xFF\xFF", 3), 0xFFFFFFFF)));
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(Samples(*buffer), (std::vector<int16_t>{0, 0, 0}));
}

TEST_F(SoundFileReadersTest, AuFilesThatCannotPlayAreRefused)
{
    const struct
    {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"16-bit linear encoding", AuFile(3, 8000, 1, "abcd", 4)},
        {"data size beyond the file", AuFile(1, 8000, 1, "abcd", 0x7FFFFFFF)},
        {"three channels", AuFile(1, 8000, 3, "abc", 3)},
        {"rate 0", AuFile(1, 0, 1, "abcd", 4)},
        {"not .snd", ".SND" + AuFile(1, 8000, 1, "ab", 2).substr(4)},
        {"header cut short", AuFile(1, 8000, 1, "", 0).substr(0, 12)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Vorn::ReadAuFile(*device, Put("bad.au", c.bytes)), nullptr) << c.what;
}

TEST_F(SoundFileReadersTest, OggVorbisDecodesToSixteenBitSamples)
{
    auto buffer = Vorn::ReadOggFile(*device, kTone);
    ASSERT_NE(buffer, nullptr);
    const auto format = Format(*buffer);
    EXPECT_EQ(format.channels, 1);
    EXPECT_EQ(format.samples_per_second, 22050u);
    EXPECT_EQ(format.bits_per_sample, 16);
    const auto samples = Samples(*buffer);
    // 0.1 s at 22050 Hz is 2205 samples; the count is asserted first because the mean below
    // divides by it.
    ASSERT_EQ(samples.size(), 2205u);
    // Lossy, but close to the sine it was made from.
    double error = 0;
    for (size_t i = 0; i < samples.size(); ++i)
        error += std::pow(samples[i] - 8000 * std::sin(2 * M_PI * 441 * double(i) / 22050), 2);
    // This is the root of the mean squared error; 400 is 5 percent of the amplitude.
    EXPECT_LT(std::sqrt(error / samples.size()), 400.0);
}

TEST_F(SoundFileReadersTest, OggVorbisDecodesFromTheArchive)
{
    Vorn::PakWriter writer;
    writer.AddFile("sfx/tone.ogg", testsupport::read_file(kTone));
    writer.Save(dir.file("main.pak"));
    Vorn::PakInterface pak;
    ASSERT_TRUE(pak.MountArchive(dir.file("main.pak")));
    // The test writes no loose file of this name, so the sound has to come from the mounted
    // archive.
    auto buffer = Vorn::ReadOggFile(*device, "sfx/tone.ogg");
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(BufferBytes(*buffer), BufferBytes(*Vorn::ReadOggFile(*device, kTone)));
}

TEST_F(SoundFileReadersTest, DamagedOggVorbisIsRefused)
{
    const std::string tone = testsupport::read_file(kTone);
    std::string garbled = tone;
    // The first 200 bytes stay whole; from there every seventh byte changes, since XOR with a
    // nonzero value alters a byte. Ogg pages carry a checksum, which such damage breaks.
    for (size_t i = 200; i < garbled.size(); i += 7)
        garbled[i] = char(garbled[i] ^ 0x5A);
    // A file cut in half must give null as well, not a buffer with the part that could be decoded.
    const struct
    {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"cut in half", tone.substr(0, tone.size() / 2)},
        {"headers only", tone.substr(0, 200)},
        {"garbled", garbled},
        {"not Ogg", WaveFile(Pcm16({1, 2}))},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Vorn::ReadOggFile(*device, Put("bad.ogg", c.bytes)), nullptr) << c.what;
}
