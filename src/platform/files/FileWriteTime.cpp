/*
 * Opens the file for reading and converts the modification time that fstat reports into
 * 100-nanosecond ticks since 1601.
 */
#include "platform/files/FileWriteTime.h"

#include "platform/files/FileHandle.h"

#include <sys/stat.h>

namespace platform {

namespace {

constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kUnixEpochSeconds = 11'644'473'600;  // 1601-01-01 to 1970-01-01

} // namespace

bool file_write_time(std::string_view path, uint64_t& file_time)
{
    file_time = 0;
    FileHandle file;
    if (!file.open(path, open_mode::kIn | open_mode::kBinary))
        return false;
    struct stat info;
    if (::fstat(file.native(), &info) != 0)
        return false;
    const int64_t seconds = int64_t(info.st_mtim.tv_sec) + kUnixEpochSeconds;
    // A time before 1601 has no unsigned value. For 1970-01-01 plus 250 ns the result is
    // 116444736000000000 + 2.
    if (seconds < 0)
        return false;
    file_time = uint64_t(seconds) * kTicksPerSecond + uint64_t(info.st_mtim.tv_nsec / 100);
    return true;
}

} // namespace platform
