#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Vorn {

struct PakFile;

namespace ImageLib {

// An image file opened for reading through the file layer ("rb"), closed
// when the reader goes.
class ImageFileReader
{
public:
    explicit ImageFileReader(std::string fileName);
    ~ImageFileReader();
    ImageFileReader(const ImageFileReader&) = delete;
    ImageFileReader& operator=(const ImageFileReader&) = delete;

    // False when the file does not exist or cannot be opened.
    bool Open();
    const std::string& Name() const { return m_name; }
    PakFile* File() const { return m_file; }

    // Bytes read, fewer only at the end of the file.
    size_t Read(void* buffer, size_t count);
    // Whether all `count` bytes could be read.
    bool ReadExact(void* buffer, size_t count) { return Read(buffer, count) == count; }
    // The next byte, or -1 at the end.
    int ReadByte();
    // Little-endian 16-bit value; false at the end.
    bool ReadU16(uint16_t& value);
    // Moves to `offset` from the start; false when it cannot.
    bool SeekTo(int64_t offset);
    // The bytes between the position and the end of the file.
    int64_t Remaining();

private:
    std::string m_name;
    PakFile* m_file = nullptr;
};

} // namespace ImageLib
} // namespace Vorn
