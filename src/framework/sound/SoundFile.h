#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Vorn {

struct PakFile;

// A sound file opened for reading through the file layer ("rb"), so that
// packed files are found; closed when the object goes.
class SoundFile
{
public:
    SoundFile() = default;
    ~SoundFile();
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;

    // False when the file does not exist or cannot be opened.
    bool Open(std::string_view name);
    PakFile* File() const { return m_file; }

    // Bytes read, fewer only at the end of the file.
    size_t Read(void* buffer, size_t count);
    bool ReadExact(void* buffer, size_t count) { return Read(buffer, count) == count; }
    // Little-endian values; false at the end of the file.
    bool ReadU16(uint16_t& value);
    bool ReadU32(uint32_t& value);
    bool ReadU32BigEndian(uint32_t& value);
    // The next four bytes: a file or chunk tag ("RIFF", "fmt ").
    bool ReadTag(char (&tag)[4]);

    // Moves to `offset` from the start; false when it cannot.
    bool SeekTo(int64_t offset);
    int64_t Position();
    // The bytes between the position and the end of the file.
    int64_t Remaining();

private:
    PakFile* m_file = nullptr;
};

} // namespace Vorn
