/*
 * Packs values into a byte vector bit by bit and unpacks them in the same order. Wider writes are
 * built from WriteByte and wider reads from ReadByte, so a value may start at a bit that is not a
 * byte boundary. Reading and writing keep separate positions over the same vector, and a reader
 * has to ask for the same fields in the order they were written, as nothing in the data marks
 * their types.
 */
#include "framework/app/util/Buffer.h"

#include <stdexcept>

namespace Vorn {

void Buffer::Reset()
{
    m_data.clear();
    m_data_bits = 0;
    m_read_bit = 0;
    m_write_bit = 0;
}

void Buffer::RaiseDataLength()
{
    if (m_write_bit > m_data_bits)
        m_data_bits = m_write_bit;
}

void Buffer::WriteBits(uint32_t value, int count)
{
    for (int i = 0; i < count; ++i) {
        // Entering a new byte appends it as zero, so setting bits with OR is enough and the unused
        // high bits of the last byte stay 0.
        if (m_write_bit % 8 == 0)
            m_data.push_back(0);
        if (value & (1u << (i % 32)))
            m_data[m_write_bit / 8] |= static_cast<uint8_t>(1u << (m_write_bit % 8));
        ++m_write_bit;
    }
    RaiseDataLength();
}

void Buffer::WriteByte(uint8_t value)
{
    const int shift = static_cast<int>(m_write_bit % 8);
    if (shift == 0) {
        m_data.push_back(value);
    } else {
        // With 3 bits already used, the low 5 bits of the value fill the current byte and its high
        // 3 bits start a new one.
        m_data[m_write_bit / 8] |= static_cast<uint8_t>(value << shift);
        m_data.push_back(static_cast<uint8_t>(value >> (8 - shift)));
    }
    m_write_bit += 8;
    RaiseDataLength();
}

void Buffer::WriteBool(bool flag)
{
    WriteByte(flag ? 1 : 0);
}

void Buffer::WriteWord(uint16_t value)
{
    WriteByte(static_cast<uint8_t>(value));
    WriteByte(static_cast<uint8_t>(value >> 8));
}

void Buffer::WriteLong(uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        WriteByte(static_cast<uint8_t>(value >> (8 * i)));
}

void Buffer::WriteText(std::string_view text)
{
    // A cut length would make the reader take the wrong bytes as the text.
    if (text.size() > 0xFFFF)
        throw std::length_error("Buffer::WriteText: a text of " + std::to_string(text.size()) +
                                " bytes does not fit the 16-bit length field");
    WriteWord(static_cast<uint16_t>(text.size()));
    WriteBytes(text.data(), text.size());
}

void Buffer::WriteBytes(const void* bytes, size_t count)
{
    const auto* in = static_cast<const uint8_t*>(bytes);
    // On a byte boundary the block is appended whole; otherwise each byte has to be split over
    // two.
    if (m_write_bit % 8 == 0) {
        m_data.insert(m_data.end(), in, in + count);
        m_write_bit += static_cast<int64_t>(count) * 8;
        RaiseDataLength();
        return;
    }
    for (size_t i = 0; i < count; ++i)
        WriteByte(in[i]);
}

void Buffer::AssignBytes(const void* bytes, size_t count)
{
    const auto* in = static_cast<const uint8_t*>(bytes);
    m_data.assign(in, in + count);
    // Set directly, because RaiseDataLength can only increase the length and a shorter block must
    // lower it.
    m_data_bits = static_cast<int64_t>(count) * 8;
}

uint32_t Buffer::ReadBits(int count, bool sign_extend)
{
    uint32_t result = 0;
    bool last_bit = false;
    for (int i = 0; i < count; ++i) {
        const size_t byte = static_cast<size_t>(m_read_bit / 8);
        if (byte >= m_data.size())
            break;
        last_bit = (m_data[byte] >> (m_read_bit % 8)) & 1;
        ++m_read_bit;
        if (last_bit)
            result |= 1u << (i % 32);
    }
    // Three bits 101 read as 5 and extend to 0xFFFFFFFD, which is -3. A count of 32 leaves nothing
    // to fill, and shifting by 32 would be undefined.
    if (sign_extend && last_bit && count < 32)
        result |= ~0u << count;
    return result;
}

uint8_t Buffer::ReadByte()
{
    // An unaligned byte spans two bytes of the vector; both must be there.
    if (static_cast<uint64_t>((m_read_bit + 7) / 8) >= m_data.size())
        return 0;
    // At read position 10 the byte covers bits 10 to 17: the high 6 bits of byte 1, then the low 2
    // bits of byte 2.
    const size_t byte = static_cast<size_t>(m_read_bit / 8);
    const int shift = static_cast<int>(m_read_bit % 8);
    m_read_bit += 8;
    if (shift == 0)
        return m_data[byte];
    return static_cast<uint8_t>((m_data[byte] >> shift) | (m_data[byte + 1] << (8 - shift)));
}

bool Buffer::ReadBool()
{
    return ReadByte() != 0;
}

uint16_t Buffer::ReadWord()
{
    // Read in its own statement, since the operands of | have no fixed order of evaluation and the
    // low byte must come first.
    const uint16_t low = ReadByte();
    return static_cast<uint16_t>(low | (ReadByte() << 8));
}

uint32_t Buffer::ReadLong()
{
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= static_cast<uint32_t>(ReadByte()) << (8 * i);
    return value;
}

std::string Buffer::ReadText()
{
    const auto length = static_cast<int16_t>(ReadWord());
    if (length <= 0)
        return {};
    std::string text(static_cast<size_t>(length), '\0');
    // If the data ends early, ReadByte supplies zeros, so the text keeps its stated length.
    ReadBytes(text.data(), text.size());
    return text;
}

void Buffer::ReadBytes(void* bytes, size_t count)
{
    auto* out = static_cast<uint8_t*>(bytes);
    for (size_t i = 0; i < count; ++i)
        out[i] = ReadByte();
}

const uint8_t* Buffer::DataPointer() const
{
    return m_data.empty() ? nullptr : m_data.data();
}

size_t Buffer::ByteLength() const
{
    return static_cast<size_t>((m_data_bits + 7) / 8);
}

} // namespace Vorn
