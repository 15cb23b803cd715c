/*
 * Checks a growing memory buffer with separate read and write positions over one block. Capacity
 * and data differ: reading stops at what was written, while a seek from the end counts from the
 * end of the block.
 */
#include "vantr/MemBuf.h"

#include <gtest/gtest.h>

#include <istream>
#include <ostream>
#include <string>

using vantr::io::MemBuf;

TEST(MemBuf, GrowsByDoublingAndReadsBackWhatWasWritten)
{
    MemBuf one;
    EXPECT_EQ(one.capacity(), 0u);
    EXPECT_EQ(one.sputc('a'), 'a');
    EXPECT_EQ(one.capacity(), 4096u);
    EXPECT_EQ(one.sgetc(), 'a');

    MemBuf buffer;
    // One byte more than the first block of 4096 holds, so the capacity must double. The factor 7
    // is odd, so the pattern runs through all 256 byte values, including the one that could be
    // mistaken for end of file.
    std::string bytes(4097, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7);
    ASSERT_EQ(buffer.sputn(bytes.data(), static_cast<std::streamsize>(bytes.size())), 4097);
    EXPECT_EQ(buffer.capacity(), 8192u);
    ASSERT_EQ(buffer.pubseekpos(0, std::ios_base::in), 0);
    std::string back(5000, '\0');
    EXPECT_EQ(buffer.sgetn(back.data(), 5000), 4097) << "reading stops at the bytes written";
    back.resize(4097);
    EXPECT_EQ(back, bytes);
    EXPECT_EQ(buffer.sgetc(), std::char_traits<char>::eof());
}

TEST(MemBuf, InterleavedWritesStayReadable)
{
    MemBuf buffer;
    std::ostream out(&buffer);
    std::istream in(&buffer);
    out << "abc";
    EXPECT_EQ(in.get(), 'a');
    // Text written after a read has begun must become readable without a seek.
    out << "def";
    std::string rest;
    in >> rest;
    EXPECT_EQ(rest, "bcdef");
}

TEST(MemBuf, Seeks)
{
    MemBuf buffer;
    EXPECT_EQ(buffer.pubseekpos(1), -1) << "no block yet";
    buffer.sputn("0123456789", 10);

    struct Case { std::streamoff offset; std::ios_base::seekdir whence; std::ios_base::openmode which; std::streamoff result; };
    // After ten bytes the write position is 10 and the read position 0, so -3 from the current one
    // gives 7 when writing, and 2 gives 2 when reading.
    const Case cases[] = {
        {4, std::ios_base::beg, std::ios_base::in, 4},
        {0, std::ios_base::end, std::ios_base::out, 4096},  // the end of the block, not of the data
        {-1, std::ios_base::beg, std::ios_base::in, -1},
        {1, std::ios_base::end, std::ios_base::in, -1},       // beyond the block
        {2, std::ios_base::cur, std::ios_base::in, 2},        // from the read position
        {-3, std::ios_base::cur, std::ios_base::out, 7},      // from the write position
        {1, std::ios_base::cur, std::ios_base::openmode(), -1},
    };
    for (const auto& c : cases) {
        // A seek moves the positions, so each case needs its own buffer.
        MemBuf fresh;
        fresh.sputn("0123456789", 10);
        EXPECT_EQ(fresh.pubseekoff(c.offset, c.whence, c.which), c.result)
            << c.offset << " from " << c.whence;
    }

    // Going back to 3 makes xy replace the digits 3 and 4.
    ASSERT_EQ(buffer.pubseekpos(3, std::ios_base::out), 3);
    buffer.sputn("xy", 2);
    ASSERT_EQ(buffer.pubseekpos(0, std::ios_base::in), 0);
    std::string back(5, '\0');
    EXPECT_EQ(buffer.sgetn(back.data(), 5), 5);
    EXPECT_EQ(back, "012xy") << "reading ends at the write position";
}
