#pragma once

#include <cstdint>

namespace Vorn {

// The layout of an archive: every byte stored exclusive-ored with
// kPakScrambleByte; then, little-endian, the magic, the version, directory
// records (flags byte; unless it has kPakEndOfDirectory: name length, name,
// 32-bit size, 64-bit file time) and the entries' data in directory order.
constexpr uint32_t kPakMagic = 0xBAC04AC0u;
constexpr uint32_t kPakVersion = 0;
constexpr uint8_t kPakEndOfDirectory = 0x80;
constexpr uint8_t kPakScrambleByte = 0xF7;
constexpr uint32_t kPakMaxNameLength = 255;

// A FILETIME: 100-nanosecond intervals since 1601-01-01 UTC.
constexpr int64_t kFileTimeTicksPerSecond = 10'000'000;
constexpr int64_t kFileTimeUnixEpochSeconds = 11'644'473'600;

constexpr uint64_t FileTimeFromUnixSeconds(int64_t seconds)
{
    return static_cast<uint64_t>((seconds + kFileTimeUnixEpochSeconds) * kFileTimeTicksPerSecond);
}

} // namespace Vorn
