/*
 * Loads a byte range of a file into memory, checking the range before the buffer is sized.
 */
#include "platform/music/MusicFileData.h"

#include "platform/files/FileHandle.h"

namespace platform {

bool read_music_file(std::string_view name, uint64_t offset, uint64_t length, std::vector<uint8_t>& data)
{
    FileHandle file;
    if (!file.open(name, open_mode::kIn | open_mode::kBinary))
        return false;
    const int64_t size = file.size();
    if (size < 0 || offset > uint64_t(size))
        return false;
    const uint64_t available = uint64_t(size) - offset;
    // Length is compared with the bytes after offset, not added to it, so a huge length cannot
    // overflow.
    const uint64_t wanted = length == 0 ? available : length;
    if (wanted > available || wanted > kMaxMusicFileBytes || file.seek(int64_t(offset), 0) < 0)
        return false;
    data.resize(size_t(wanted));
    size_t at = 0;
    while (at < data.size()) {
        size_t done = 0;
        // Short reads are continued; one that gives nothing fails, or the loop would never end.
        if (!file.read(data.data() + at, data.size() - at, done) || done == 0)
            return false;
        at += done;
    }
    return true;
}

} // namespace platform
