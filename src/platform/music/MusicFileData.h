#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

// The largest music file the libraries read into memory.
constexpr uint64_t kMaxMusicFileBytes = uint64_t(1) << 30;

// Reads `length` bytes of the file `name` from `offset` (length 0: to the
// end) into `data`. False when the file does not open or read, or the range
// lies beyond its end or above the limit.
bool read_music_file(std::string_view name, uint64_t offset, uint64_t length, std::vector<uint8_t>& data);

} // namespace platform
