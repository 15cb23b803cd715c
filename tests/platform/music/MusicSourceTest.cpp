/*
 * Checks the decoders that turn music files into 16-bit samples, interleaved when there are two
 * channels. open_stream_source is given bytes alone, without a file name, and returns a source for
 * WAV, Ogg or MP3 data, while modules are opened through their own class. A source is then read in
 * frames, one sample per channel, and may be sought or restarted; a read that returns fewer frames
 * than asked has reached the end. WAV files are assembled in memory from small helpers, the
 * compressed ones come from fixtures.
 */
#include "platform/music/ModuleMusicSource.h"
#include "platform/music/MusicSource.h"
#include "platform/music/OggMusicSource.h"
#include "platform/music/WavMusicSource.h"

#include "MusicTestModule.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace platform;

namespace {

// The span borrows the string's storage, so the tests that go on using a source keep the file in a
// named variable.
std::span<const uint8_t> Bytes(const std::string& text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Each cast keeps the low eight bits, which gives the little-endian order that RIFF uses.
std::string U32(uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }
std::string U16(uint16_t v) { return std::string{char(v), char(v >> 8)}; }

std::string Fmt(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits)
{
    // Bytes per frame: two channels of 8 bits give 2, and at 8000 Hz a byte rate of 16000.
    const uint16_t align = uint16_t(channels * bits / 8);
    return "fmt " + U32(16) + U16(tag) + U16(channels) + U32(rate) + U32(rate * align) + U16(align) + U16(bits);
}

// The RIFF size also counts the four bytes of "WAVE", but not the eight of its own header.
std::string Riff(const std::string& chunks) { return "RIFF" + U32(uint32_t(4 + chunks.size())) + "WAVE" + chunks; }

TEST(MusicSourceTest, WavFilesThatDoNotPlayAreRefusedWithTheReason)
{
    // Four zero bytes, a complete data chunk, so the cases that use it are refused for their
    // format and not for their data.
    const std::string data = "data" + U32(4) + std::string(4, '\0');
    const struct
    {
        // The error text is matched in part only. The chunk past the end claims 1000 bytes where 2
        // follow.
        const char* what;
        std::string file;
        const char* error;
    } cases[] = {
        {"not RIFF", "RIFX" + U32(4) + "WAVE", "not a RIFF WAVE file"},
        {"too short", "RIFF", "not a RIFF WAVE file"},
        {"chunk past the end", Riff(Fmt(1, 1, 44100, 16) + "data" + U32(1000) + "ab"), "runs past the end"},
        {"no data", Riff(Fmt(1, 1, 44100, 16)), "no \"data\" chunk"},
        {"no format", Riff(data), "no \"fmt \" chunk"},
        {"short format", Riff("fmt " + U32(4) + U32(0) + data), "shorter than 16 bytes"},
        {"float", Riff(Fmt(3, 1, 44100, 32) + data), "unsupported format"},
        {"three channels", Riff(Fmt(1, 3, 44100, 16) + data), "unsupported format"},
        {"24 bits", Riff(Fmt(1, 1, 44100, 24) + data), "unsupported format"},
        {"50 Hz", Riff(Fmt(1, 1, 50, 16) + data), "unsupported format"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(WavMusicSource::open(Bytes(c.file), error)) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
}

TEST(MusicSourceTest, WavReadsEightBitFramesPastAnOddChunkAndSeeks)
{
    // A padded 3-byte chunk before the data; 8-bit stereo samples.
    const std::string file = Riff("LIST" + U32(3) + "abc" + std::string(1, '\0') + Fmt(1, 2, 8000, 8) + "data" +
                                  U32(6) + std::string("\x80\xFF\x00\x81\x90\x70", 6));
    std::string error;
    const auto source = open_stream_source(Bytes(file), error);
    ASSERT_TRUE(source) << error;
    EXPECT_EQ(source->channels(), 2);
    EXPECT_EQ(source->frequency(), 8000u);
    std::vector<int16_t> out(8, 7);
    // Six bytes of 8-bit stereo are three frames, so a request for four returns three. A reader
    // that ignored the pad byte after the odd chunk would not find the chunks behind it.
    EXPECT_EQ(source->read(out.data(), 4), 3u);
    // 8-bit samples are unsigned around 0x80 and become (byte - 128) * 256: 0xFF gives 127 * 256,
    // 0x00 gives -128 * 256 and 0x70 gives -16 * 256.
    EXPECT_EQ(std::vector<int16_t>(out.begin(), out.begin() + 6),
              (std::vector<int16_t>{0, 127 * 256, -128 * 256, 256, 16 * 256, -16 * 256}));
    // Positions are frames, not samples or bytes: from 2 of 3, one frame is left.
    EXPECT_TRUE(source->seek(2));
    EXPECT_EQ(source->read(out.data(), 4), 1u);
    EXPECT_EQ(out[0], 16 * 256);
    EXPECT_FALSE(source->seek(4));
}

TEST(MusicSourceTest, OggDecodesWholeAndSeeksAndDamageIsRefused)
{
    const std::string file =
        testsupport::read_file(std::string(VANTREL_SOURCE_DIR) + "/tests/framework/resources/fixtures/music_tone.ogg");
    ASSERT_FALSE(file.empty());
    std::string error;
    auto source = open_stream_source(Bytes(file), error);
    ASSERT_TRUE(source) << error;
    EXPECT_EQ(source->channels(), 1);
    EXPECT_EQ(source->frequency(), 22050u);
    std::vector<int16_t> out(8000);
    // The buffer holds more than the tone, so this one read gives its whole length: 5512 frames,
    // about a quarter of a second at 22050 Hz.
    EXPECT_EQ(source->read(out.data(), 8000), 5512u);
    ASSERT_TRUE(source->seek(5000));
    // 5512 - 5000 = 512 frames remain, so the seek is exact to the frame.
    EXPECT_EQ(source->read(out.data(), 8000), 512u);

    EXPECT_FALSE(open_stream_source(Bytes(file.substr(0, 60)), error));
    EXPECT_FALSE(open_stream_source(Bytes("ID3 nothing that decodes"), error));
    EXPECT_FALSE(open_stream_source({}, error));
    EXPECT_FALSE(OggMusicSource::open({}, error));
}

TEST(MusicSourceTest, Mp3DecodesStereoAtItsOwnRate)
{
    // 0.1 s of a tone on the left only, 44100 Hz stereo.
    const std::string file =
        testsupport::read_file(std::string(VANTREL_SOURCE_DIR) + "/tests/framework/resources/fixtures/music_tone.mp3");
    ASSERT_FALSE(file.empty());
    std::string error;
    auto source = open_stream_source(Bytes(file), error);
    ASSERT_TRUE(source) << error;
    EXPECT_EQ(source->channels(), 2);
    EXPECT_EQ(source->frequency(), 44100u);
    std::vector<int16_t> out(2 * 20000);
    const size_t frames = source->read(out.data(), 20000);
    // 0.1 s at 44100 Hz is 4410 frames. MP3 coding pads with silence, so up to three blocks of
    // 1152 frames more are accepted.
    EXPECT_GE(frames, 4410u);
    EXPECT_LT(frames, 4410u + 3 * 1152);
    int left = 0, right = 0;
    for (size_t i = 0; i < frames; ++i) {
        left = std::max(left, std::abs(int(out[2 * i])));
        right = std::max(right, std::abs(int(out[2 * i + 1])));
    }
    EXPECT_GT(left, 4000);
    // Swapped or mixed channels would fail here; a quarter of the left peak is allowed for coding
    // loss.
    EXPECT_LT(right, left / 4);
    source->restart();
    // The same count as before: restart goes back to the very beginning, with nothing skipped or
    // added.
    EXPECT_EQ(source->read(out.data(), 20000), frames);
}

TEST(MusicSourceTest, ModulePassEndsWhereTheSongLoops)
{
    // 240 ms: 12 ticks of 882 frames.
    const std::string module = musictest::TinyModule();
    std::string error;
    auto source = ModuleMusicSource::open(Bytes(module), error);
    ASSERT_TRUE(source) << error;
    std::vector<int16_t> out(2 * 30000);
    // 12 * 882 = 10584 frames, far below the 30000 asked for: the read stops at the loop point and
    // does not run on into the repeat.
    EXPECT_EQ(source->read(out.data(), 30000), 12u * 882);
    EXPECT_EQ(source->read(out.data(), 30000), 0u) << "the pass stays ended";
    // Playing on takes an explicit call, so the caller decides whether the music loops.
    source->next_pass();
    EXPECT_EQ(source->read(out.data(), 30000), 12u * 882);
    // restart, too, makes an ended source readable again.
    source->restart();
    EXPECT_EQ(source->read(out.data(), 100), 100u);

    EXPECT_FALSE(ModuleMusicSource::open(Bytes(module.substr(0, 600)), error));
    EXPECT_FALSE(ModuleMusicSource::open(Bytes(std::string()), error));
}

} // namespace
