/*
 * Plays PCM straight out of a WAVE file in memory. Opening walks the chunks until it has the
 * format and the sample data, validates the format and keeps a view of the samples without copying
 * them. Reads then convert frames to 16 bits from a frame counter, which seeking and restarting
 * simply set.
 */
#include "platform/music/WavMusicSource.h"

#include "platform/sound/SoundFlags.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// Building values from single bytes works at odd addresses and on hosts of either byte order.
uint16_t read16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t read32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

struct Chunk
{
    std::span<const uint8_t> body;
    bool found = false;
};

} // namespace

std::unique_ptr<WavMusicSource> WavMusicSource::open(std::span<const uint8_t> data, std::string& error)
{
    if (data.size() < 12 || std::memcmp(data.data(), "RIFF", 4) != 0 || std::memcmp(data.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF WAVE file";
        return nullptr;
    }
    Chunk format, samples;
    for (size_t at = 12; at + 8 <= data.size() && !(format.found && samples.found);) {
        const uint32_t length = read32(data.data() + at + 4);
        // The loop condition ensures at + 8 is within the data, so this subtraction cannot wrap
        // and a false length is caught before the body is viewed.
        if (length > data.size() - at - 8) {
            error = "chunk \"" + std::string(reinterpret_cast<const char*>(data.data() + at), 4) +
                    "\" runs past the end of the file";
            return nullptr;
        }
        Chunk* chunk = std::memcmp(data.data() + at, "fmt ", 4) == 0   ? &format
                       : std::memcmp(data.data() + at, "data", 4) == 0 ? &samples
                                                                      : nullptr;
        // The first chunk of each kind counts; later duplicates are skipped.
        if (chunk && !chunk->found)
            *chunk = Chunk{data.subspan(at + 8, length), true};
        // A length of 5 moves on by 8 + 5 + 1 = 14 bytes.
        at += 8 + size_t(length) + (length & 1);  // chunks are padded to even lengths
    }
    if (!format.found || !samples.found) {
        error = format.found ? "no \"data\" chunk" : "no \"fmt \" chunk";
        return nullptr;
    }
    // The last field read below is the sample width, in bytes 14 and 15.
    if (format.body.size() < 16) {
        error = "\"fmt \" chunk shorter than 16 bytes";
        return nullptr;
    }
    const uint8_t* f = format.body.data();
    const uint16_t tag = read16(f), channels = read16(f + 2), bits = read16(f + 14);
    const uint32_t frequency = read32(f + 4);
    // Tag 1 is plain PCM. Allowing only these channel counts and widths also keeps the frame size
    // above zero, by which frame_count divides.
    if (tag != 1 || (channels != 1 && channels != 2) || (bits != 8 && bits != 16) ||
        frequency < DSBFREQUENCY_MIN || frequency > DSBFREQUENCY_MAX) {
        error = "unsupported format (tag " + std::to_string(tag) + ", " + std::to_string(channels) + " channels, " +
                std::to_string(bits) + " bits, " + std::to_string(frequency) + " Hz)";
        return nullptr;
    }
    return std::unique_ptr<WavMusicSource>(new WavMusicSource(samples.body, channels, frequency, bits));
}

WavMusicSource::WavMusicSource(std::span<const uint8_t> pcm, uint16_t channels, uint32_t frequency, uint16_t bits)
    : pcm_(pcm), channels_(channels), frequency_(frequency), bits_(bits)
{
}

size_t WavMusicSource::read(int16_t* samples, size_t frames)
{
    // Neither read nor seek lets next_frame_ pass frame_count, so the difference cannot wrap; at
    // the end it is 0.
    const size_t count = size_t(std::min<uint64_t>(frames, frame_count() - next_frame_));
    const size_t values = count * channels_;
    const uint8_t* from = pcm_.data() + next_frame_ * channels_ * (bits_ / 8);
    // 8-bit samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255 becomes
    // 32512.
    for (size_t i = 0; i < values; ++i)
        samples[i] = bits_ == 8 ? int16_t((from[i] - 128) * 256) : int16_t(read16(from + 2 * i));
    next_frame_ += count;
    return count;
}

bool WavMusicSource::seek(uint64_t frame)
{
    if (frame > frame_count())
        return false;
    next_frame_ = frame;
    return true;
}

} // namespace platform
