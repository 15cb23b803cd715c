/*
 * Maps sound names to cache paths and writes a buffer's PCM bytes out as a WAVE file that also
 * records where the sound came from. WriteSoundCache first scrambles the sample bytes into a
 * string, because their count goes into the headers ahead of them, then builds the whole file in
 * memory and writes it in one call. Multi-byte numbers are stored low byte first through PutU16
 * and PutU32.
 */
#include "framework/sound/SoundCache.h"

#include "framework/app/SystemInfo.h"

#include "platform/files/FileSystem.h"
#include "platform/files/FileWriteTime.h"
#include "platform/sound/SoundBuffer.h"
#include "platform/sound/SoundFlags.h"

#include <algorithm>

namespace Vorn {

namespace {

// Any value reads back: readers take it from the "xor " chunk.
constexpr uint8_t kScrambleByte = 0x5A;
// Readers take at most this many bytes of the source path.
constexpr size_t kMaxSourcePath = 255;

bool HasParentComponent(std::string_view name)
{
    // "a/../b" is split at its separators and refused at the second component; "a..b" is one
    // component and passes. Without a further separator, end becomes the name's size, so the next
    // start lies beyond it and the loop ends.
    size_t start = 0;
    while (start <= name.size()) {
        const size_t end = std::min(name.find_first_of("\\/", start), name.size());
        if (name.substr(start, end - start) == "..")
            return true;
        start = end + 1;
    }
    return false;
}

void PutU16(std::string& out, uint32_t value)
{
    out += char(value & 0xFF);
    out += char(value >> 8 & 0xFF);
}

void PutU32(std::string& out, uint32_t value)
{
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

// The sound's bytes, scrambled, or false when the buffer does not lock.
bool CopyScrambled(platform::SoundBuffer& buffer, std::string& out)
{
    platform::LockedRegion first, second;
    // DSBLOCK_ENTIREBUFFER makes the lock cover the whole buffer, whatever the size argument says.
    if (platform::failed(buffer.lock(0, 0, first, second, platform::DSBLOCK_ENTIREBUFFER)))
        return false;
    out.reserve(out.size() + first.bytes);
    for (uint32_t i = 0; i < first.bytes; ++i)
        out += char(first.data[i] ^ kScrambleByte);
    return !platform::failed(buffer.unlock(first, second));
}

} // namespace

std::string SoundCacheFileName(std::string_view name)
{
    // The length test comes first, so that name[0] and name[1] exist.
    if (name.size() <= 2 || name[0] == '\\' || name[0] == '/' || name[1] == ':' || HasParentComponent(name))
        return {};
    return CommonDataFolder() + "cached\\" + std::string(name) + ".wav";
}

bool WriteSoundCache(platform::SoundBuffer& buffer, std::string_view cacheFile, std::string_view sourceFile)
{
    platform::WaveFormat format;
    if (cacheFile.empty() || sourceFile.size() > kMaxSourcePath || platform::failed(buffer.get_format(format)))
        return false;
    uint64_t sourceTime = 0;
    // The result is not checked: a source that does not open is recorded with time 0.
    GetSourceFileTime(sourceFile, sourceTime);

    std::string data;
    if (!CopyScrambled(buffer, data))
        return false;
    const auto length = uint32_t(data.size());
    const uint16_t blockAlign = uint16_t(format.channels * format.bits_per_sample / 8);

    std::string out = "RIFF";
    PutU32(out, length + 36);
    out += "WAVEfmt ";
    PutU32(out, 16);
    PutU16(out, platform::WAVE_FORMAT_PCM);
    PutU16(out, format.channels);
    PutU32(out, format.samples_per_second);
    PutU32(out, blockAlign * format.samples_per_second);
    PutU16(out, blockAlign);
    PutU16(out, format.bits_per_sample);
    out += "dep ";
    // Two bytes of path length, the path and eight bytes of write time: a 20-byte path gives 30.
    PutU32(out, uint32_t(sourceFile.size() + 10));
    PutU16(out, uint32_t(sourceFile.size()));
    out += sourceFile;
    PutU32(out, uint32_t(sourceTime));
    PutU32(out, uint32_t(sourceTime >> 32));
    out += "xor ";
    PutU32(out, 1);
    out += char(kScrambleByte);
    out += "data";
    PutU32(out, length);
    out += data;
    return platform::write_file_atomic(cacheFile, out);
}

bool GetSourceFileTime(std::string_view fileName, uint64_t& fileTime)
{
    return platform::file_write_time(fileName, fileTime);
}

} // namespace Vorn
