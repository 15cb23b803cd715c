/*
 * Pins the byte format of the vantr streams from both sides. Writer tests compare a buffer with
 * hand-written fixtures, and a reader test loads the same fixtures back, so a format change made
 * alike in writer and reader still fails. The other tests cover plain values, the header probe,
 * error bits and exception masks. Most of them use a std::stringbuf, which keeps separate read and
 * write positions, so an IStream can read what an OStream wrote without a rewind.
 */
#include "StreamTestObjects.h"

#include "vantr/Failure.h"
#include "vantr/MemBuf.h"
#include "vantr/Registry1.h"
#include "vantr/StreamHandles.h"

#include <gtest/gtest.h>

#include <cstring>

using streams_test::Note;
using vantr::io::IStream;
using vantr::io::OStream;
using vantr::io::Stream;

namespace {

// The second handle is a copy of the first, so both name one Note. This gives the stream a
// repeated handle, the case where sharing has to survive the trip.
void write_note_and_copy(OStream& out)
{
    const vantr::RefsPtr<Note> note(new Note("hi"));
    const vantr::RefsPtr<Note> copy(note);
    vantr::io::write_handle(out, note);
    vantr::io::write_handle(out, copy);
}

} // namespace

// The flags stay at the writer's default here. On a seekable buffer the result must equal the
// fixture that the reader test expects to carry kDataLengths.
TEST(StreamFormat, HeaderAndHandlesAreWrittenByteForByte)
{
    std::stringbuf buffer;
    OStream out(&buffer);
    out.write_header();
    write_note_and_copy(out);
    ASSERT_TRUE(out);
    EXPECT_EQ(buffer.str(), streams_test::fixture_bytes("note_flags2.hex"));
}

TEST(StreamFormat, WriterThatCannotTellWritesFlagsZeroAndNoLengths)
{
    streams_test::UnseekableBuf buffer;
    OStream out(&buffer);
    out.write_header();
    // Checked before the note is written, because the flags in force at that moment decide how the
    // handles are laid out.
    EXPECT_EQ(out.flags() & Stream::kDataLengths, 0u);
    write_note_and_copy(out);
    ASSERT_TRUE(out);
    EXPECT_EQ(buffer.str(), streams_test::fixture_bytes("note_flags0.hex"));
}

TEST(StreamFormat, LegacyLayoutIsWrittenByteForByte)
{
    std::stringbuf buffer;
    vantr::io::Registry1 legacy;
    OStream out(&buffer, &legacy);
    // The legacy layout has no header to carry flags, so they are set by hand and write_header is
    // not called. The reader test expects 0 for this fixture as well.
    out.set_flags(0);
    const vantr::RefsPtr<Note> a(new Note("a"));
    const vantr::RefsPtr<Note> b(new Note("b"));
    // The list holds pointers to the handles, so no further RefsPtr copies are made. The third
    // entry repeats the first, which puts a back reference after an unrelated object.
    for (const auto* handle : {&a, &b, &a})
        vantr::io::write_handle(out, *handle);
    ASSERT_TRUE(out);
    EXPECT_EQ(buffer.str(), streams_test::fixture_bytes("note_legacy.hex"));
}

TEST(StreamFormat, ClassWithoutRegisteredNameCannotBeWritten)
{
    struct Unnamed : Note
    {
    };
    std::stringbuf buffer;
    OStream out(&buffer);
    // Unnamed derives from Note but has no Factory. The write goes through the static type Note,
    // so the exception shows that the name is looked up for the object's real class and does not
    // fall back to its base.
    const Unnamed unnamed;
    try {
        vantr::io::write_object<Note>(out, &unnamed);
        FAIL() << "no exception";
    } catch (const vantr::Exception& failure) {
        EXPECT_STREQ(failure.what(), "Invalid attempt to store empty factory name.");
    }
}

TEST(StreamFormat, FixturesReadBackWithSharedHandles)
{
    struct Case
    {
        const char* fixture;
        std::vector<std::string> texts;   // of the handles, in order
        std::uint32_t flags_after_header;
    };
    const Case cases[] = {
        {"note_flags2.hex", {"hi", "hi"}, Stream::kDataLengths},
        {"note_flags0.hex", {"hi", "hi"}, 0},
        {"note_legacy.hex", {"a", "b", "a"}, 0},
    };
    // Taken before the loop and compared after it. The handles live inside the loop body, so by
    // then each note loaded from a fixture must have been destroyed.
    const int live_before = Note::live;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        std::stringbuf buffer(streams_test::fixture_bytes(c.fixture));
        IStream in(&buffer);
        // The legacy fixture has no header. This call must then leave the position at the first
        // byte and the flags at 0, or the first read_handle would start in the wrong place.
        in.read_header();
        EXPECT_EQ(in.flags(), c.flags_after_header);
        std::vector<vantr::RefsPtr<Note>> handles(c.texts.size());
        for (std::size_t i = 0; i < handles.size(); ++i) {
            vantr::io::read_handle(in, handles[i]);
            ASSERT_TRUE(handles[i]);
            EXPECT_EQ(handles[i]->text, c.texts[i]);
            EXPECT_FALSE(handles[i]->next);
        }
        ASSERT_TRUE(in);
        // The position must equal the size of the fixture, so the handles consumed it to the last
        // byte.
        EXPECT_EQ(in.tell(), static_cast<std::int64_t>(buffer.str().size()));
        // The first and the last handle share one object and one block.
        EXPECT_EQ(handles.front().get(), handles.back().get());
        EXPECT_EQ(handles.front().refs(), handles.back().refs());
        // The stream is still alive at this point, so a count of 2 leaves room for just these two
        // handles. In the legacy case they are the first and third, while "b" has its own object.
        EXPECT_EQ(handles.front().use_count(), 2);
    }
    EXPECT_EQ(Note::live, live_before);
}

TEST(StreamFormat, PlainValuesAndStringsHaveTheirMemoryImages)
{
    std::stringbuf buffer;
    OStream out(&buffer);
    out.write_pod1(true).write_pod4(std::int32_t{-2}).write_pod4(1.5f).write_pod8(std::uint64_t{0x0102030405060708});
    vantr::io::write_string(out, "ab");
    vantr::io::write_string(out, "");
    // The count is in 16-bit units, not characters. U+042F takes one unit (2f 04) and U+1F600
    // takes the surrogate pair D83D DE00 (3d d8 00 de), so the stored length is 3 whatever the
    // width of wchar_t.
    vantr::io::write_wstring(out, L"\u042F\U0001F600");
    ASSERT_TRUE(out);
    // Values are little-endian: -2 is fe ff ff ff, and 1.5f, whose bits are 3FC00000, is 00 00 c0
    // 3f. A string is a four-byte length and then its bytes with no terminator, so the empty one
    // is four zero bytes.
    EXPECT_EQ(buffer.str(), streams_test::hex_bytes("01  fe ff ff ff  00 00 c0 3f  08 07 06 05 04 03 02 01"
                                                    "02 00 00 00 61 62  00 00 00 00"
                                                    "03 00 00 00 2f 04 3d d8 00 de"));

    IStream in(&buffer);
    bool flag = false;
    std::int32_t number = 0;
    float real = 0;
    std::uint64_t wide = 0;
    // Both strings start with old content, so the test also shows that a read replaces it, even
    // when the stored length is 0.
    std::string text = "old";
    std::string empty = "old";
    std::wstring units;
    in.read_pod1(flag).read_pod4(number).read_pod4(real).read_pod8(wide);
    vantr::io::read_string(in, text);
    vantr::io::read_string(in, empty);
    vantr::io::read_wstring(in, units);
    ASSERT_TRUE(in);
    EXPECT_TRUE(flag);
    EXPECT_EQ(number, -2);
    EXPECT_EQ(real, 1.5f);
    EXPECT_EQ(wide, 0x0102030405060708u);
    EXPECT_EQ(text, "ab");
    EXPECT_EQ(empty, "");
    EXPECT_EQ(units, L"\u042F\U0001F600");
}

TEST(StreamFormat, LengthMinusOneIsAnEmptyStringAndAnyByteIsABool)
{
    // A length of -1, then the number 7, then the byte 02 as a bool. Reading 7 correctly proves
    // that the length of -1 used up its own four bytes and nothing more.
    std::stringbuf buffer(streams_test::hex_bytes("ff ff ff ff  07 00 00 00  02"));
    IStream in(&buffer);
    std::string text = "old";
    std::int32_t after = 0;
    bool flag = false;
    vantr::io::read_string(in, text);
    in.read_pod4(after).read_pod1(flag);
    ASSERT_TRUE(in);
    EXPECT_EQ(text, "");
    EXPECT_EQ(after, 7);
    EXPECT_TRUE(flag);
}

TEST(StreamFormat, FailedStreamWritesNothingSilentlyButReadsThrow)
{
    std::stringbuf buffer;
    OStream out(&buffer);
    // The mask has to be cleared first, otherwise setstate itself could throw. Setting the default
    // mask again then throws at once, because failbit is already up.
    out.exceptions(0);
    out.setstate(Stream::failbit);
    EXPECT_THROW(out.exceptions(Stream::kDefaultExceptions), vantr::io::Failure);
    EXPECT_NO_THROW(out.write_pod4(std::int32_t{1}));
    EXPECT_NO_THROW(vantr::io::write_string(out, "text"));
    EXPECT_NO_THROW(out.write_header());
    EXPECT_TRUE(buffer.str().empty());
    // Still exactly failbit: the three skipped writes added no further state bits.
    EXPECT_EQ(out.rdstate(), Stream::failbit);

    // Eight bytes are enough for the four-byte read below, so the failure comes from the state and
    // not from a lack of data.
    std::stringbuf source(std::string(8, '\0'));
    IStream in(&source);
    in.exceptions(0);
    in.setstate(Stream::failbit);
    EXPECT_THROW(in.exceptions(Stream::kDefaultExceptions), vantr::io::Failure);
    std::int32_t value = 0;
    // With a mask of 0 a read on a failed stream stays quiet, as the short-read test shows. A
    // throw here therefore means the new mask was kept although setting it threw.
    EXPECT_THROW(in.read_pod4(value), vantr::io::Failure);
    EXPECT_EQ(in.tell(), -1);
}

TEST(StreamFormat, ShortReadThrowsOnlyWhenTheMaskAsks)
{
    std::stringbuf buffer(std::string(2, '\0'));
    IStream in(&buffer);
    std::int32_t value = 0;
    try {
        in.read_pod4(value);
        FAIL() << "no exception";
    } catch (const vantr::io::Failure& failure) {
        // rfind with start position 0 can match at the beginning alone, so this is a prefix test.
        // The rest of the message is left open.
        EXPECT_EQ(std::string(failure.what()).rfind("i/o error ('", 0), 0u) << failure.what();
    }
    EXPECT_EQ(in.rdstate(), Stream::shortbit | Stream::failbit);

    std::stringbuf again(std::string(2, '\0'));
    IStream quiet(&again);
    quiet.exceptions(0);
    quiet.read_pod4(value);
    // The second read meets a stream that has already failed. It must neither throw nor change the
    // two bits set by the first.
    quiet.read_pod4(value);
    EXPECT_EQ(quiet.rdstate(), Stream::shortbit | Stream::failbit);
    EXPECT_FALSE(quiet);
}

TEST(StreamFormat, UnboundStreamIsBadAndFailsEveryTransfer)
{
    IStream in;
    in.exceptions(0);
    EXPECT_EQ(in.rdstate(), Stream::badbit);
    std::int32_t value = 0;
    in.read_pod4(value);
    EXPECT_EQ(in.rdstate(), Stream::badbit | Stream::failbit);
    // clear() cannot remove badbit while no buffer is bound; it drops just the failbit that the
    // read added.
    in.clear();
    EXPECT_EQ(in.rdstate(), Stream::badbit);

    // A writer already bad writes nothing more and adds nothing.
    OStream out;
    // The exception mask is still the default here, unlike for the reader above, so the absence of
    // a throw comes from the writer itself.
    EXPECT_NO_THROW(out.write_pod4(value));
    EXPECT_EQ(out.rdstate(), Stream::badbit);
}

TEST(StreamFormat, HeaderProbeTellsHeaderFromLegacyStream)
{
    const std::string header(Stream::kHeader);
    struct Case
    {
        const char* what;
        std::string bytes;
        std::uint32_t flags_before;
        std::uint32_t flags_after;
        bool legacy;   // read again from the first byte
    };
    // Each of the first five inputs lacks a complete header, so the probe must give flags 0 and
    // return to byte 0. In the cut-off case one byte of the flags word follows the header. With a
    // full header the lowest flag bit keeps its earlier value and the others come from the stream:
    // 3 before and 0 stored give 1.
    const Case cases[] = {
        {"empty", "", 2, 0, true},
        {"shorter than 4 bytes", "van", 2, 0, true},
        {"other bytes", "not a stream at all", 2, 0, true},
        {"first 4 match only", "vant and then something else", 2, 0, true},
        {"flags word cut off", header + "\x02\x00", 2, 0, true},
        {"flags 2", header + streams_test::hex_bytes("02 00 00 00"), 2, 2, false},
        {"flags 0", header + streams_test::hex_bytes("00 00 00 00"), 2, 0, false},
        {"flags bit 1 is not taken", header + streams_test::hex_bytes("03 00 00 00"), 1, 3, false},
        {"flags bit 1 is not dropped", header + streams_test::hex_bytes("00 00 00 00"), 3, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::stringbuf buffer(c.bytes);
        IStream in(&buffer);
        in.set_flags(c.flags_before);
        in.read_header();
        // A probe that runs out of bytes must leave no short or fail bit behind, since the caller
        // goes on to read the same stream as legacy data.
        EXPECT_EQ(in.rdstate(), 0u);
        EXPECT_EQ(in.flags(), c.flags_after);
        EXPECT_EQ(in.tell(), c.legacy ? 0 : static_cast<std::int64_t>(c.bytes.size()));
    }
}

TEST(StreamFormat, MemoryBufferCarriesASnapshotWithLengths)
{
    vantr::io::MemBuf snapshot;
    {
        // No header is written or read in this test, so it relies on writer and reader starting
        // with matching flags. The writer is gone before reading starts.
        OStream out(&snapshot);
        write_note_and_copy(out);
        vantr::io::write_string(out, "after");
        ASSERT_TRUE(out);
    }
    IStream in(&snapshot);
    vantr::RefsPtr<Note> first, second;
    vantr::io::read_handle(in, first);
    vantr::io::read_handle(in, second);
    std::string after;
    vantr::io::read_string(in, after);
    ASSERT_TRUE(in);
    EXPECT_EQ(first->text, "hi");
    EXPECT_EQ(first.refs(), second.refs());
    // Reading this string correctly shows that the two handles ended exactly where the writer
    // ended them.
    EXPECT_EQ(after, "after");
}
