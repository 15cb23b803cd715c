/*
 * Checks a bit-granular buffer by writing values and reading them back from the same object.
 * Writes append at one position while reads advance another, so a test can fill a buffer and then
 * drain it without rewinding. The reads must repeat the widths and order of the writes. Some tests
 * also compare the packed bytes or the byte length, which pins the layout and not just the round
 * trip.
 */
#include "framework/app/util/Buffer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using Vorn::Buffer;

namespace {

// Copies the packed bytes for comparison; a null data pointer, which an empty buffer gives,
// becomes an empty vector.
std::vector<uint8_t> Bytes(const Buffer& buffer)
{
    const uint8_t* data = buffer.DataPointer();
    return data ? std::vector<uint8_t>(data, data + buffer.ByteLength()) : std::vector<uint8_t>{};
}

TEST(Buffer, MixedValuesRoundTripAtEveryAlignment)
{
    for (int lead = 0; lead < 8; ++lead) {
        SCOPED_TRACE(lead);
        Buffer buffer;
        // Shifts every later value off the byte boundary by lead bits; a lead of 0 must write
        // nothing.
        buffer.WriteBits(0x55, lead);
        buffer.WriteByte(0xA7);
        buffer.WriteBool(true);
        buffer.WriteWord(0xBEEF);
        buffer.WriteLong(0xDEADBEEFu);
        buffer.WriteText("Fox\xE9");
        buffer.WriteBits(0x12345, 17);
        const uint8_t raw[] = {0, 0xFF, 0x80};
        buffer.WriteBytes(raw, sizeof raw);

        // Only the low bits of the value are kept: lead 3 stores 0x55 as 0b101, so 5 comes back.
        EXPECT_EQ(buffer.ReadBits(lead, false), 0x55u & ((1u << lead) - 1));
        EXPECT_EQ(buffer.ReadByte(), 0xA7);
        EXPECT_TRUE(buffer.ReadBool());
        EXPECT_EQ(buffer.ReadWord(), 0xBEEF);
        EXPECT_EQ(buffer.ReadLong(), 0xDEADBEEFu);
        EXPECT_EQ(buffer.ReadText(), "Fox\xE9");
        EXPECT_EQ(buffer.ReadBits(17, false), 0x12345u);
        uint8_t back[3] = {};
        buffer.ReadBytes(back, sizeof back);
        EXPECT_EQ(std::vector<uint8_t>(back, back + 3), std::vector<uint8_t>(raw, raw + 3));
        // With lead 0 the writes end inside a byte, so the padding left there must not count as
        // unread.
        EXPECT_TRUE(buffer.AllRead());
    }
}

TEST(Buffer, BitsPackLeastSignificantFirst)
{
    Buffer buffer;
    buffer.WriteBits(5, 3);
    buffer.WriteByte(0xFF);
    // 5 fills bits 0 to 2, and 0xFF fills bits 3 to 10: five ones complete 0xFD and three spill
    // over as 0x07.
    EXPECT_EQ(Bytes(buffer), (std::vector<uint8_t>{0xFD, 0x07}));
    EXPECT_EQ(buffer.ByteLength(), 2u);
    EXPECT_EQ(buffer.ReadBits(3, false), 5u);
    EXPECT_EQ(buffer.ReadByte(), 0xFF);

    Buffer nine;
    nine.WriteBits(0x1FF, 9);
    EXPECT_EQ(nine.ByteLength(), 2u);

    // Bit i of the value is bit i mod 32: 40 bits of 1 repeat bits 0..7.
    Buffer wide;
    wide.WriteBits(0xFFu | (1u << 31), 40);
    EXPECT_EQ(Bytes(wide), (std::vector<uint8_t>{0xFF, 0, 0, 0x80, 0xFF}));
}

TEST(Buffer, SignExtensionFollowsTheLastBitRead)
{
    struct Case
    {
        uint32_t bits;
        int count;
        uint32_t expected;
    } const cases[] = {
        {0b101, 3, static_cast<uint32_t>(-3)},
        {0b011, 3, 3},
        {0x80000000u, 32, 0x80000000u},
        {1, 1, 0xFFFFFFFFu},
    };
    for (const Case& c : cases) {
        Buffer buffer;
        buffer.WriteBits(c.bits, c.count);
        // For 0b101 in 3 bits the last bit read is 1, so bits 3 to 31 fill with ones, giving -3;
        // 0b011 ends in 0 and stays 3.
        EXPECT_EQ(buffer.ReadBits(c.count, true), c.expected) << c.bits;
    }
}

TEST(Buffer, ReadsPastTheEndGiveZeroWithoutMoving)
{
    Buffer empty;
    EXPECT_TRUE(empty.AllRead());
    EXPECT_EQ(empty.DataPointer(), nullptr);
    EXPECT_EQ(empty.ReadByte(), 0);
    EXPECT_EQ(empty.ReadBits(5, true), 0u);
    EXPECT_EQ(empty.ReadText(), "");

    // An unaligned byte read needs the following byte in the vector.
    Buffer buffer;
    buffer.WriteByte(0xAB);
    EXPECT_EQ(buffer.ReadBits(1, false), 1u);
    // Only 7 bits are left, so the read yields 0 and stays at bit 1, where the next read finds
    // them.
    EXPECT_EQ(buffer.ReadByte(), 0);
    EXPECT_EQ(buffer.ReadBits(7, false), 0xABu >> 1);
    EXPECT_TRUE(buffer.AllRead());
}

TEST(Buffer, LongTextsKeepTheirLengthOrAreRefused)
{
    // Up to 32767 bytes a text comes back whole.
    Buffer buffer;
    buffer.WriteText(std::string(32767, 'x'));
    EXPECT_EQ(buffer.ReadText().size(), 32767u);

    // 40000 fits the field but reads as a negative length: empty, unread.
    Buffer signed_length;
    signed_length.WriteText(std::string(40000, 'y'));
    EXPECT_EQ(signed_length.ByteLength(), 40002u);
    EXPECT_EQ(signed_length.ReadText(), "");
    // The failed text read still consumed its two length bytes, so the next byte is the first
    // character.
    EXPECT_EQ(signed_length.ReadByte(), 'y');

    // Longer than the field: nothing written rather than a wrong length.
    Buffer refused;
    // A byte written beforehand shows that the throw leaves earlier content and length untouched.
    refused.WriteByte(1);
    EXPECT_THROW(refused.WriteText(std::string(65536, 'z')), std::length_error);
    EXPECT_EQ(refused.ByteLength(), 1u);
    refused.WriteText(std::string(65535, 'z'));
    EXPECT_EQ(refused.ByteLength(), 1u + 2u + 65535u);
}

TEST(Buffer, AssignBytesKeepsPositionsAndResetClears)
{
    Buffer buffer;
    buffer.WriteLong(7);
    EXPECT_EQ(buffer.ReadWord(), 7);
    const uint8_t bytes[] = {1, 2, 3, 4, 5};
    buffer.AssignBytes(bytes, sizeof bytes);
    EXPECT_EQ(buffer.ByteLength(), 5u);
    EXPECT_EQ(buffer.ReadByte(), 3);  // the read position stayed at 16 bits
    buffer.RewindRead();
    EXPECT_EQ(buffer.ReadByte(), 1);

    buffer.Reset();
    EXPECT_EQ(buffer.ByteLength(), 0u);
    EXPECT_TRUE(buffer.AllRead());
    buffer.WriteByte(9);
    EXPECT_EQ(Bytes(buffer), std::vector<uint8_t>{9});
    // Reads 9 only if Reset also returned the read position to the start.
    EXPECT_EQ(buffer.ReadByte(), 9);
}

} // namespace
