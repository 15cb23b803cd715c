/*
 * Decodes an AU file into a sound buffer, taking 8-bit mu-law or 8-bit linear data with at most
 * two channels. The header is checked and the output size worked out before anything is allocated;
 * then each input byte is converted straight into the buffer.
 */
#include "framework/sound/SoundFileReaders.h"

#include "framework/sound/SoundBufferFill.h"
#include "framework/sound/SoundFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace Vorn {

namespace {

constexpr uint32_t kMuLaw = 1;
constexpr uint32_t kLinear8 = 2;
constexpr uint32_t kSizeNotGiven = 0xFFFFFFFFu;

// One 8-bit mu-law byte as a 16-bit sample.
int16_t MuLawSample(uint8_t u)
{
    const int sign = u < 128 ? -1 : 1;
    // The top bit carries only the sign, so it is forced on for the magnitude: bytes 0x6F and 0xEF
    // both give h = 239 and k = 32, hence -128 and 128.
    const int h = u | 128;
    int k = 0;
    if (h >= 240)
        k = (255 - h) * 2;
    else if (h >= 224)
        k = (239 - h) * 4 + 32;
    else if (h >= 208)
        k = (223 - h) * 8 + 96;
    else if (h >= 192)
        k = (207 - h) * 16 + 224;
    else if (h >= 176)
        k = (191 - h) * 32 + 480;
    else if (h >= 160)
        k = (175 - h) * 64 + 992;
    else if (h >= 144)
        k = (159 - h) * 128 + 2016;
    else if (h >= 129)
        k = (143 - h) * 256 + 4064;
    else
        k = 255;
    return int16_t(sign * k * 4);
}

} // namespace

std::shared_ptr<platform::SoundBuffer> ReadAuFile(platform::SoundDevice& device, std::string_view fileName)
{
    SoundFile file;
    if (!file.Open(fileName))
        return nullptr;
    char tag[4];
    uint32_t offset = 0, size = 0, encoding = 0, rate = 0, channels = 0;
    // The fields are read in file order, high byte first, and the seek to the given offset skips
    // whatever lies between header and data.
    if (!file.ReadTag(tag) || std::memcmp(tag, ".snd", 4) != 0 || !file.ReadU32BigEndian(offset) ||
        !file.ReadU32BigEndian(size) || !file.ReadU32BigEndian(encoding) || !file.ReadU32BigEndian(rate) ||
        !file.ReadU32BigEndian(channels) || !file.SeekTo(offset))
        return nullptr;
    if ((encoding != kMuLaw && encoding != kLinear8) || channels > 2)
        return nullptr;
    // The data runs to the end when its size is not given; a size beyond
    // the file is damage, refused before allocating.
    const int64_t remaining = file.Remaining();
    // Capped one below the marker value so that the 64-bit remainder fits the 32-bit size.
    if (size == kSizeNotGiven)
        size = uint32_t(std::min<int64_t>(remaining, kSizeNotGiven - 1));
    if (size > remaining)
        return nullptr;
    // Mu-law doubles in size, 8000 bytes becoming 16000, while linear data keeps its length.
    const uint16_t bits = encoding == kMuLaw ? 16 : 8;
    const uint64_t length = uint64_t(size) * bits / 8;
    // The product is formed in 64 bits, so a doubled size that no longer fits 32 bits is caught
    // here instead of wrapping.
    if (length > UINT32_MAX)
        return nullptr;
    std::vector<uint8_t> data(size);
    if (!file.ReadExact(data.data(), data.size()))
        return nullptr;
    SoundBufferFill fill;
    if (!fill.Create(device, uint16_t(channels), rate, bits, uint32_t(length)))
        return nullptr;
    uint8_t* out = fill.Data();
    for (const uint8_t byte : data) {
        if (encoding == kMuLaw) {
            // Stored low byte first: -128 is 0xFF80 and goes out as 0x80, 0xFF.
            const auto sample = uint16_t(MuLawSample(byte));
            *out++ = uint8_t(sample & 0xFF);
            *out++ = uint8_t(sample >> 8);
        } else {
            // Linear AU samples are signed; 8-bit buffers hold them unsigned.
            *out++ = byte ^ 0x80;
        }
    }
    return fill.Finish();
}

} // namespace Vorn
