/*
 * Reads a PCM wave file into a sound buffer by walking its RIFF chunks. Besides the usual "fmt "
 * and "data" it understands "dep ", which ties the file to a source file's write time, and "xor ",
 * a byte the samples are combined with. Chunks before "data" collect settings or refuse the file,
 * and "data" ends the walk.
 */
#include "framework/sound/SoundFileReaders.h"

#include "framework/sound/SoundBufferFill.h"
#include "framework/sound/SoundCache.h"
#include "framework/sound/SoundFile.h"

#include "platform/sound/WaveFormat.h"

#include <algorithm>
#include <cstring>

namespace Vorn {

namespace {

constexpr size_t kMaxDependencyPath = 255;

bool IsTag(const char (&tag)[4], const char* expected)
{
    return std::memcmp(tag, expected, 4) == 0;
}

struct WaveSettings
{
    // These values hold when "data" arrives with no "fmt " chunk before it.
    uint16_t channels = 1;
    uint32_t rate = 22050;
    uint16_t bits = 16;
    uint8_t scramble = 0;
};

// "fmt ": false for anything but PCM.
bool ReadFormat(SoundFile& file, WaveSettings& settings)
{
    uint16_t tag = 0, channels = 0, blockAlign = 0, bits = 0;
    uint32_t rate = 0, bytesPerSecond = 0;
    // The byte rate and block alignment are read only to reach the bits field; they are not kept.
    if (!file.ReadU16(tag) || !file.ReadU16(channels) || !file.ReadU32(rate) || !file.ReadU32(bytesPerSecond) ||
        !file.ReadU16(blockAlign) || !file.ReadU16(bits) || tag != platform::WAVE_FORMAT_PCM)
        return false;
    settings.channels = channels;
    settings.rate = rate;
    settings.bits = bits;
    return true;
}

// "dep ": true while the recorded source still has the recorded write time.
bool SourceUnchanged(SoundFile& file)
{
    uint16_t length = 0;
    if (!file.ReadU16(length))
        return false;
    std::string path(std::min<size_t>(length, kMaxDependencyPath), '\0');
    uint32_t timeLow = 0, timeHigh = 0;
    if (!file.ReadExact(path.data(), path.size()) || !file.ReadU32(timeLow) || !file.ReadU32(timeHigh))
        return false;
    uint64_t now = 0;
    GetSourceFileTime(path, now);
    // The time is stored as two halves, low first: low 2 and high 1 make 0x100000002. Only an
    // exact match counts, so a source with an older time is a change too.
    return now == (uint64_t(timeHigh) << 32 | timeLow);
}

std::shared_ptr<platform::SoundBuffer> ReadData(platform::SoundDevice& device, SoundFile& file,
                                                const WaveSettings& settings, uint32_t length)
{
    // A size beyond the file is damage: refuse it before allocating.
    if (length > file.Remaining())
        return nullptr;
    SoundBufferFill fill;
    if (!fill.Create(device, settings.channels, settings.rate, settings.bits, length))
        return nullptr;
    if (!file.ReadExact(fill.Data(), fill.Size()))
        return nullptr;
    // Undone in place before Finish, while the buffer memory can still be written; zero would
    // change nothing and is skipped.
    if (settings.scramble != 0)
        std::for_each(fill.Data(), fill.Data() + fill.Size(), [&](uint8_t& byte) { byte ^= settings.scramble; });
    return fill.Finish();
}

} // namespace

std::shared_ptr<platform::SoundBuffer> ReadWaveFile(platform::SoundDevice& device, std::string_view fileName)
{
    SoundFile file;
    if (!file.Open(fileName))
        return nullptr;
    char tag[4];
    uint32_t size = 0;
    // The RIFF size is read only to step over it; the walk ends when no further chunk header can
    // be read.
    if (!file.ReadTag(tag) || !IsTag(tag, "RIFF") || !file.ReadU32(size) || !file.ReadTag(tag) || !IsTag(tag, "WAVE"))
        return nullptr;
    WaveSettings settings;
    while (file.ReadTag(tag) && file.ReadU32(size)) {
        // Taken before the chunk's content is read, so unknown chunks and unread remainders are
        // skipped alike: an 18-byte "fmt " is read for 16 bytes and the seek passes the last two.
        const int64_t next = file.Position() + int64_t(size);
        // Whatever follows "data" is not looked at, so "fmt ", "dep " and "xor " take effect only
        // ahead of it.
        if (IsTag(tag, "data"))
            return ReadData(device, file, settings, size);
        if (IsTag(tag, "fmt ")) {
            if (!ReadFormat(file, settings))
                return nullptr;
        } else if (IsTag(tag, "dep ")) {
            if (!SourceUnchanged(file))
                return nullptr;
        } else if (IsTag(tag, "xor ")) {
            if (!file.ReadExact(&settings.scramble, 1))
                return nullptr;
        }
        if (!file.SeekTo(next))
            return nullptr;
    }
    return nullptr;
}

} // namespace Vorn
