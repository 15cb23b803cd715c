/*
 * Drives a stream buffer over real files in a temporary folder, through std::ostream and
 * std::istream or through the buffer's own public calls. The open mode decides which directions
 * work, and one buffer that both reads and writes must seek to change direction. Several cases
 * write in an inner scope, or close the buffer, before reading the file back, because text may
 * still be in memory until then. Positions are checked in file bytes, which differ from characters
 * in text mode.
 */
#include "vantr/FileBuf.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <istream>
#include <locale>
#include <ostream>
#include <string>

using testsupport::read_file;
using testsupport::TempDir;
using testsupport::write_file;
using vantr::AbstractFile;
using vantr::io::FileBuf;

namespace {

constexpr int kIn = AbstractFile::kIn;
constexpr int kOut = AbstractFile::kOut;
constexpr int kTrunc = AbstractFile::kTrunc;
constexpr int kBinary = AbstractFile::kBinary;
const auto kEof = std::char_traits<char>::eof();

// A constant-width conversion: upper case in the file, lower case in memory.
class CaseFacet : public std::codecvt<char, char, std::mbstate_t>
{
protected:
    result do_out(std::mbstate_t&, const char* from, const char* from_end, const char*& from_next,
                  char* to, char* to_end, char*& to_next) const override
    {
        return convert(from, from_end, from_next, to, to_end, to_next, ::toupper);
    }
    result do_in(std::mbstate_t&, const char* from, const char* from_end, const char*& from_next,
                 char* to, char* to_end, char*& to_next) const override
    {
        return convert(from, from_end, from_next, to, to_end, to_next, ::tolower);
    }
    // The plain char facet reports that no conversion is needed, which would let a buffer copy
    // bytes past do_in and do_out; false makes the mapping count.
    bool do_always_noconv() const noexcept override { return false; }
    // One file byte for each character in memory, so a distance in characters can be turned into a
    // file offset without converting the text between.
    int do_encoding() const noexcept override { return 1; }

private:
    // Stops at whichever end comes first and reports partial when input is left over, so the
    // caller can come back with more room. The cast to unsigned char is needed because toupper and
    // tolower are undefined for negative values other than EOF.
    static result convert(const char* from, const char* from_end, const char*& from_next, char* to,
                          char* to_end, char*& to_next, int (*map)(int))
    {
        while (from != from_end && to != to_end)
            *to++ = static_cast<char>(map(static_cast<unsigned char>(*from++)));
        from_next = from;
        to_next = to;
        return from == from_end ? ok : partial;
    }
};

} // namespace

TEST(FileBuf, WritesAndReadsThroughStreams)
{
    TempDir dir;
    std::string big(10000, 'x');
    {
        FileBuf buffer(dir.file("f"), kOut | kTrunc | kBinary);
        ASSERT_TRUE(buffer.is_open());
        EXPECT_STREQ(buffer.name(), dir.file("f").c_str());
        std::ostream out(&buffer);
        // The file gets 9 + 10000 + 2 characters, and the number follows the x's without a
        // separator, so the later >> reads both as one word.
        out << "line one\n" << big << 42;
        EXPECT_NE(buffer.close(), nullptr);
        EXPECT_EQ(buffer.close(), nullptr) << "already closed";
    }
    EXPECT_EQ(read_file(dir.path() / "f"), "line one\n" + big + "42");

    // The file was created as "f"; opening "F" succeeds because the name is matched ignoring case.
    FileBuf buffer(dir.file("F"), kIn | kBinary);
    std::istream in(&buffer);
    std::string first, second;
    std::getline(in, first);
    in >> second;
    EXPECT_EQ(first, "line one");
    EXPECT_EQ(second, big + "42");

    FileBuf missing(dir.file("missing"), kIn);
    EXPECT_FALSE(missing.is_open());
    EXPECT_EQ(missing.sgetc(), kEof);
    // A buffer whose open failed can be opened again, and a successful open returns the buffer
    // itself.
    EXPECT_EQ(missing.open(dir.file("f"), kIn), &missing);
    EXPECT_EQ(missing.sgetc(), 'l');
}

TEST(FileBuf, DirectionFollowsTheOpenMode)
{
    TempDir dir;
    write_file(dir.path() / "f", "abc");
    FileBuf reader(dir.file("f"), kIn);
    EXPECT_EQ(reader.sputc('x'), kEof);
    FileBuf writer(dir.file("g"), kOut);
    EXPECT_EQ(writer.sgetc(), kEof);

    // Switching from reading to writing needs a seek in between.
    FileBuf both(dir.file("f"), kIn | kOut | kBinary);
    EXPECT_EQ(both.sbumpc(), 'a');
    // One character has been read, so the buffer is in reading mode and refuses output. Asking for
    // the position does not end that mode; the absolute seek to 1 does, and X then replaces the b.
    EXPECT_EQ(both.sputc('X'), kEof);
    EXPECT_EQ(both.pubseekoff(0, std::ios_base::cur), 1) << "answers without seeking";
    EXPECT_EQ(both.sputc('X'), kEof);
    EXPECT_EQ(both.pubseekpos(1), 1);
    EXPECT_EQ(both.sputc('X'), 'X');
    EXPECT_EQ(both.pubseekpos(0), 0);
    EXPECT_EQ(both.sgetc(), 'a');
    both.close();
    EXPECT_EQ(read_file(dir.path() / "f"), "aXc");
}

TEST(FileBuf, RelativeSeeksNeedABinaryFile)
{
    TempDir dir;
    write_file(dir.path() / "f", "ab\r\ncd\r\nef");
    FileBuf text(dir.file("f"), kIn);
    EXPECT_EQ(text.sbumpc(), 'a');
    // In a text file a distance in characters is not a distance in bytes, so a relative move other
    // than zero is refused.
    EXPECT_EQ(text.pubseekoff(3, std::ios_base::cur), -1);
    // "b\ncd\nef" is unread: 7 characters, 9 bytes with the line feeds doubled.
    EXPECT_EQ(text.pubseekoff(0, std::ios_base::cur), 10 - 9);
    EXPECT_EQ(text.sbumpc(), 'b') << "asking for the position does not move it";
    EXPECT_EQ(text.pubseekoff(0, std::ios_base::beg), 0);
    EXPECT_EQ(text.sbumpc(), 'a');

    FileBuf binary(dir.file("f"), kIn | kBinary);
    EXPECT_EQ(binary.sbumpc(), 'a');
    // From 1, three bytes on is offset 4. The carriage return and line feed at 2 and 3 both count,
    // which makes the next character c.
    EXPECT_EQ(binary.pubseekoff(3, std::ios_base::cur), 4) << "inside the buffer";
    EXPECT_EQ(binary.sbumpc(), 'c');
    EXPECT_EQ(binary.pubseekoff(-2, std::ios_base::end), 8);
    EXPECT_EQ(binary.sbumpc(), 'e');
    // The position is 9 after reading e, so the target would lie before the start of the file.
    EXPECT_EQ(binary.pubseekoff(-100, std::ios_base::cur), -1);
}

TEST(FileBuf, PutbackKeepsEightCharacters)
{
    TempDir dir;
    write_file(dir.path() / "f", "xyz");
    FileBuf buffer(dir.file("f"), kIn | kBinary);
    EXPECT_EQ(buffer.sputbackc('q'), kEof) << "not reading yet";
    EXPECT_EQ(buffer.sgetc(), 'x');
    // The x was only looked at, not taken. Each character goes in front of the one before it, so
    // 1, 2, 3 come back as 321, followed by xyz.
    for (char c : std::string("123"))
        EXPECT_EQ(buffer.sputbackc(c), c);
    std::string back(6, '\0');
    EXPECT_EQ(buffer.sgetn(back.data(), 6), 6);
    EXPECT_EQ(back, "321xyz");

    FileBuf full(dir.file("f"), kIn | kBinary);
    EXPECT_EQ(full.sgetc(), 'x');
    for (char c : std::string("12345678"))
        EXPECT_EQ(full.sputbackc(c), c);
    EXPECT_EQ(full.sputbackc('9'), kEof) << "the ninth in a row";
    // Only the eight characters put back are counted; the file's own text behind them is not.
    EXPECT_EQ(full.in_avail(), 8);
}

TEST(FileBuf, AFailedWriteStopsOutputUntilASeek)
{
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    FileBuf buffer("/dev/full", kOut | kBinary);
    ASSERT_TRUE(buffer.is_open());
    EXPECT_EQ(buffer.sputc('a'), kEof) << "the first character goes out at once";
    ASSERT_NE(buffer.error_info(), nullptr);
    char text[256];
    buffer.error_info()->format(text, sizeof text);
    EXPECT_STREQ(text, "No space left on device");
    EXPECT_EQ(buffer.in_avail(), -1) << "error mode";
    EXPECT_EQ(buffer.sputc('b'), kEof);
    EXPECT_EQ(buffer.pubseekpos(0), 0);
    EXPECT_EQ(buffer.in_avail(), 0) << "a seek leaves error mode";
}

TEST(FileBuf, ConvertsThroughTheImbuedFacet)
{
    TempDir dir;
    // The locale owns the facet and deletes it. CaseFacet inherits the id of std::codecvt, so it
    // takes the place of the standard char conversion.
    const std::locale upper(std::locale::classic(), new CaseFacet);
    {
        FileBuf buffer(dir.file("f"), kOut | kBinary);
        buffer.pubimbue(upper);
        // The stream is a temporary that leaves the buffer open; the text is sure to be in the
        // file only once the buffer goes at the end of the scope.
        std::ostream(&buffer) << "hello";
    }
    EXPECT_EQ(read_file(dir.path() / "f"), "HELLO");

    FileBuf buffer(dir.file("f"), kIn | kBinary);
    buffer.pubimbue(upper);
    EXPECT_EQ(buffer.sbumpc(), 'h');
    EXPECT_EQ(buffer.pubseekoff(0, std::ios_base::cur), 1);
    // From 1, two characters on is 3, the second l of HELLO, which reads back in lower case.
    EXPECT_EQ(buffer.pubseekoff(2, std::ios_base::cur), 3);
    EXPECT_EQ(buffer.sbumpc(), 'l');
}

TEST(FileBuf, UnbufferedWritesGoStraightToTheFile)
{
    TempDir dir;
    FileBuf buffer(dir.file("f"), kOut | kBinary);
    // With no buffer each write must show in the file at once, so the file is read back while it
    // is still open.
    buffer.pubsetbuf(nullptr, 0);
    EXPECT_EQ(buffer.sputc('a'), 'a');
    EXPECT_EQ(read_file(dir.path() / "f"), "a");
    EXPECT_EQ(buffer.sputn("bc", 2), 2);
    EXPECT_EQ(read_file(dir.path() / "f"), "abc");
}
