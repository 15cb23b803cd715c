#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Vorn {

// A growable byte vector written and read at bit granularity, least
// significant bit first: bit n is bit n mod 8 of byte n div 8. Demo files,
// demo answers and whole-file reads travel in it. Writes always append at
// the end; reads past the end yield zero bits without moving.
class Buffer
{
public:
    Buffer() = default;
    virtual ~Buffer() = default;

    // Empties the vector and sets the data length and both positions to 0.
    void Reset();

    // The low `count` bits of `value`, bit 0 first (bit i taken as i mod 32).
    void WriteBits(uint32_t value, int count);
    void WriteByte(uint8_t value);
    void WriteBool(bool flag);
    void WriteWord(uint16_t value);
    void WriteLong(uint32_t value);
    // A 16-bit length, then the bytes. A text longer than the length field
    // holds (65535 bytes) throws std::length_error and writes nothing.
    void WriteText(std::string_view text);
    void WriteBytes(const void* bytes, size_t count);
    // Replaces the vector by a copy of the bytes; the data length becomes
    // 8 x count and both positions stay as they are.
    void AssignBytes(const void* bytes, size_t count);

    // The next `count` bits as bit 0 upwards; stops at the end of the vector.
    // With `sign_extend`, a last bit of 1 sets every bit from `count` to 31.
    uint32_t ReadBits(int count, bool sign_extend);
    // The next 8 bits; 0, without moving, when they are not all in the vector.
    uint8_t ReadByte();
    bool ReadBool();
    uint16_t ReadWord();
    uint32_t ReadLong();
    // A signed 16-bit length, then that many bytes; a negative length gives
    // the empty text and leaves the bytes unread.
    std::string ReadText();
    void ReadBytes(void* bytes, size_t count);

    // The first byte, or null when the vector is empty.
    const uint8_t* DataPointer() const;
    // The data length rounded up to whole bytes.
    size_t ByteLength() const;
    bool AllRead() const { return m_read_bit >= m_data_bits; }
    void RewindRead() { m_read_bit = 0; }

private:
    void RaiseDataLength();

    std::vector<uint8_t> m_data;
    // Bit counts; 64 bits wide so that no vector size can overflow them.
    int64_t m_data_bits = 0;
    int64_t m_read_bit = 0;
    int64_t m_write_bit = 0;
};

} // namespace Vorn
