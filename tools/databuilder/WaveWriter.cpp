/*
 * Builds the whole RIFF/WAVE file in memory and writes it in one go. Header fields and samples
 * pass through two helpers that append integers low byte first, as the format demands, whatever
 * the host's byte order.
 */
#include "WaveWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

void Put16(std::string& bytes, uint16_t value)
{
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>(value >> 8);
}

void Put32(std::string& bytes, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes += static_cast<char>((value >> shift) & 0xFF);
}

} // namespace

void WriteWave(const std::filesystem::path& path, const PcmSound& sound)
{
    const auto channels = static_cast<uint16_t>(sound.channels);
    const auto rate = static_cast<uint32_t>(sound.rate);
    const auto dataSize = static_cast<uint32_t>(sound.samples.size() * 2);
    std::string bytes = "RIFF";
    // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of the format chunk, 8 of the
    // data chunk's header, then the samples.
    Put32(bytes, 36 + dataSize);
    bytes += "WAVEfmt ";
    Put32(bytes, 16);
    Put16(bytes, 1); // PCM
    Put16(bytes, channels);
    Put32(bytes, rate);
    Put32(bytes, rate * channels * 2);
    Put16(bytes, static_cast<uint16_t>(channels * 2));
    Put16(bytes, 16);
    bytes += "data";
    Put32(bytes, dataSize);
    for (float sample : sound.samples) {
        // Clipped before scaling, so a sample of 1.5 gives 32767 instead of wrapping in 16 bits.
        const long value = std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
        Put16(bytes, static_cast<uint16_t>(static_cast<int16_t>(value)));
    }

    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Without the flush, a late write error would pass unnoticed in the destructor.
    if (!out.flush())
        throw std::runtime_error("cannot write " + path.string());
}
