/*
 * Wraps one pak-layer file handle for the image readers. Open comes first, since reading, seeking
 * and measuring all use that handle.
 */
#include "framework/resources/ImageFileReader.h"

#include "framework/resources/PakFileLayer.h"

#include <utility>

namespace Vorn::ImageLib {

ImageFileReader::ImageFileReader(std::string fileName) : m_name(std::move(fileName)) {}

ImageFileReader::~ImageFileReader()
{
    if (m_file)
        PakClose(m_file);
}

bool ImageFileReader::Open()
{
    // A repeated call keeps the handle and its position.
    if (!m_file)
        m_file = PakOpen(m_name, "rb");
    return m_file != nullptr;
}

size_t ImageFileReader::Read(void* buffer, size_t count)
{
    return count == 0 ? 0 : PakRead(buffer, 1, count, m_file);
}

int ImageFileReader::ReadByte()
{
    unsigned char byte = 0;
    // Byte 0xFF comes back as 255, so it cannot be mistaken for -1.
    return Read(&byte, 1) == 1 ? byte : -1;
}

bool ImageFileReader::ReadU16(uint16_t& value)
{
    unsigned char bytes[2];
    if (!ReadExact(bytes, 2))
        return false;
    // Low byte first: 0x34, 0x12 gives 0x1234.
    value = static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
    return true;
}

bool ImageFileReader::SeekTo(int64_t offset)
{
    return PakSeek(m_file, offset, 0) == 0;
}

int64_t ImageFileReader::Remaining()
{
    // Measured by seeking to the end and back, so the position is kept.
    const int here = PakTell(m_file);
    if (here < 0 || PakSeek(m_file, 0, 2) != 0)
        return 0;
    const int end = PakTell(m_file);
    PakSeek(m_file, here, 0);
    return end > here ? end - here : 0;
}

} // namespace Vorn::ImageLib
