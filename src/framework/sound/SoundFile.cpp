/*
 * Reads numbers, tags and raw bytes from one file of the pak layer, which the object owns from
 * Open until its destructor. The readers hand m_file on unchecked, so Open must have succeeded
 * first. Multi-byte values are put together from single bytes, so the result does not depend on
 * the machine's byte order.
 */
#include "framework/sound/SoundFile.h"

#include "framework/resources/PakFileLayer.h"

namespace Vorn {

SoundFile::~SoundFile()
{
    if (m_file != nullptr)
        PakClose(m_file);
}

bool SoundFile::Open(std::string_view name)
{
    // A second Open is refused, which keeps the handle already held from being lost.
    if (m_file != nullptr)
        return false;
    m_file = PakOpen(name, "rb");
    return m_file != nullptr;
}

size_t SoundFile::Read(void* buffer, size_t count)
{
    return PakRead(buffer, 1, count, m_file);
}

bool SoundFile::ReadU16(uint16_t& value)
{
    uint8_t bytes[2];
    if (!ReadExact(bytes, sizeof bytes))
        return false;
    // Bytes 0x22 0x56 give 0x5622, which is 22050.
    value = uint16_t(bytes[0] | bytes[1] << 8);
    return true;
}

bool SoundFile::ReadU32(uint32_t& value)
{
    uint8_t bytes[4];
    if (!ReadExact(bytes, sizeof bytes))
        return false;
    value = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
    return true;
}

bool SoundFile::ReadU32BigEndian(uint32_t& value)
{
    uint8_t bytes[4];
    if (!ReadExact(bytes, sizeof bytes))
        return false;
    value = uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | uint32_t(bytes[3]);
    return true;
}

bool SoundFile::ReadTag(char (&tag)[4])
{
    return ReadExact(tag, sizeof tag);
}

bool SoundFile::SeekTo(int64_t offset)
{
    return offset >= 0 && PakSeek(m_file, offset, 0) == 0 && PakTell(m_file) == offset;
}

int64_t SoundFile::Position()
{
    return PakTell(m_file);
}

int64_t SoundFile::Remaining()
{
    const int64_t here = PakTell(m_file);
    if (here < 0 || PakSeek(m_file, 0, 2) != 0)
        return 0;
    const int64_t end = PakTell(m_file);
    // Puts the position back, so asking does not disturb the next read.
    PakSeek(m_file, here, 0);
    return end > here ? end - here : 0;
}

} // namespace Vorn
