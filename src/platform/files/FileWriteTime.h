#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// The last-write time of an existing file that opens for reading, as a
// Windows file time (100-nanosecond intervals since 1601-01-01 UTC) at the
// precision the file system keeps. False, with `file_time` 0, for a folder
// or anything that does not open.
bool file_write_time(std::string_view path, uint64_t& file_time);

} // namespace platform
