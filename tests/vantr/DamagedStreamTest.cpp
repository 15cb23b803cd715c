/*
 * Checks that reading note handles from a damaged stream ends in a Failure with a clear message, a
 * failed stream and no Note left over. Most of the streams come from one good fixture: fields are
 * overwritten or cut at fixed offsets, or pieces of it are joined with hand-written fields. A
 * reader takes the header first, then the handles. Where notes are read, Note::live is compared
 * outside the block that holds the stream and the handles, since these must be gone by then.
 */
#include "StreamTestObjects.h"

#include "vantr/Failure.h"
#include "vantr/StreamHandles.h"

#include <gtest/gtest.h>

using streams_test::Note;
using streams_test::u32;
using vantr::io::IStream;

namespace {

// Offsets in note_flags2.hex.
constexpr std::size_t kFactoryReference = 25;
constexpr std::size_t kClassNameEnd = 57;   // "Note" ends here
constexpr std::size_t kDataLength = 57;
constexpr std::size_t kData = 61;
constexpr std::size_t kTextLength = 65;
constexpr std::size_t kCountIdentity = 79;
constexpr std::size_t kCountSize = 95;
// The count's value is the four bytes before this offset, 99 to 102, so a cut at kCopy - 2 leaves
// half of it.
constexpr std::size_t kCopy = 103;

// Overwrites exactly as many bytes as it is given, so the other offsets stay valid as long as the
// patch lies within the fixture.
std::string patched(std::size_t offset, const std::string& bytes)
{
    std::string stream = streams_test::fixture_bytes("note_flags2.hex");
    return stream.replace(offset, bytes.size(), bytes);
}

// The note's class renamed to one no factory knows.
std::string unknown_class(std::int32_t data_length)
{
    // The new name has four letters like the old one, so the name length stored before it stays
    // right. A data length of -5 goes in as 0xFFFFFFFB.
    return patched(kClassNameEnd - 4, "Nope").replace(kDataLength, 4, u32(static_cast<std::uint32_t>(data_length)));
}

} // namespace

TEST(DamagedStream, FailsClearlyWithoutLeakOrHugeAllocation)
{
    const std::string good = streams_test::fixture_bytes("note_flags2.hex");
    const std::string note_data = good.substr(kData, kCountIdentity - kData);
    struct Case
    {
        const char* what;
        std::string bytes;
        const char* message;
    };
    // In the good stream the note has identity 2 and its count 3. So a 2 given as a count names an
    // object, and in the last case a new note 4, made by the loaded factory 1, arrives with count
    // 3, which belongs to note 2. A data length of -1 is not refused the way -5 is: that case ends
    // in the plain i/o error.
    const Case cases[] = {
        {"truncated header", "vantr::io::Str", "Invalid factory name length ("},
        {"truncated in a count", good.substr(0, kCountIdentity + 2), "i/o error"},
        {"truncated in a count's value", good.substr(0, kCopy - 2), "i/o error"},
        {"huge string length", patched(kTextLength, u32(0x7FFFFFFF)),
         "String length 2147483647 goes beyond the end of the stream."},
        {"negative data length", patched(kDataLength, u32(static_cast<std::uint32_t>(-5))),
         "data length -5 does not fit the stream."},
        {"data length left at -1", patched(kDataLength, u32(0xFFFFFFFF)), "i/o error"},
        {"negative data length of an unknown class", unknown_class(-5),
         "Negative data length (-5) while skipping data."},
        {"data length of an unknown class beyond the end", unknown_class(1000),
         "Data length (1000) goes beyond the end of the stream."},
        {"factory id beyond the table", patched(kFactoryReference, u32(5)),
         "Invalid factory id (5) while loading object. There are 0 factories loaded at this time."},
        {"object identity given as a count", patched(kCountIdentity, u32(2)),
         "Identity 2 names a record of another kind."},
        {"count of another size", patched(kCountSize, u32(8)), "Shared value of 8 bytes does not fit its factory."},
        {"count of another object",
         good.substr(0, kCopy) + u32(4) + u32(1) + u32(static_cast<std::uint32_t>(note_data.size())) + note_data +
             u32(3),
         "A count record belongs to another object."},
    };
    const int live = Note::live;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            std::stringbuf buffer(c.bytes);
            IStream in(&buffer);
            in.read_header();
            // Two handles are read because the last case goes wrong only in the second.
            vantr::RefsPtr<Note> first, second;
            try {
                vantr::io::read_handle(in, first);
                vantr::io::read_handle(in, second);
                ADD_FAILURE() << "no exception";
            } catch (const vantr::io::Failure& failure) {
                EXPECT_NE(std::string(failure.what()).find(c.message), std::string::npos) << failure.what();
            }
            EXPECT_FALSE(in);
        }
        EXPECT_EQ(Note::live, live);
    }
}

TEST(DamagedStream, SelfReferenceCutShortInItsCountDeletesTheNoteOnce)
{
    // The note's handle refers to the note itself, and the stream ends
    // inside the count of that handle.
    const std::string good = streams_test::fixture_bytes("note_flags2.hex");
    // Keeps the text length and the two bytes after it, puts the note's own identity 2 where its
    // next handle starts, then adds 22 of the count's 24 bytes, so the value lacks its last two.
    const std::string bytes = good.substr(0, kTextLength + 6) + u32(2) + good.substr(kCountIdentity, kCopy - 2 - kCountIdentity);
    const int live = Note::live;
    // Both ways of failing must clean up alike: with exceptions(0) read_handle returns normally
    // and leaves an empty handle and a failed stream.
    for (const bool throwing : {true, false}) {
        SCOPED_TRACE(throwing);
        {
            std::stringbuf buffer(bytes);
            IStream in(&buffer);
            if (!throwing)
                in.exceptions(0);
            in.read_header();
            vantr::RefsPtr<Note> note;
            if (throwing)
                EXPECT_THROW(vantr::io::read_handle(in, note), vantr::io::Failure);
            else
                vantr::io::read_handle(in, note);
            EXPECT_FALSE(note);
            EXPECT_FALSE(in);
        }
        EXPECT_EQ(Note::live, live);
    }
}

TEST(DamagedStream, InnerNoteThatFailsLeavesTheNoteItRefersToForItsReader)
{
    // A note whose next note refers back to it, with a count of its own;
    // that next note then fails on its data length, and going it lets go of
    // the only handle to the first note while that one is still being read.
    const std::string good = streams_test::fixture_bytes("note_flags2.hex");
    const std::string header = good.substr(0, kFactoryReference - 4);
    const std::string named_note = good.substr(kFactoryReference, kClassNameEnd - kFactoryReference);
    const std::string count = u32(4) + good.substr(kCountIdentity + 4, kCopy - kCountIdentity - 4);
    const std::string inner = u32(1) + u32(0) + u32(2) + count;  // version, empty text, the outer note
    // The inner data is 12 bytes and a count of 24, together 36, but its length says 40. The 100
    // zero bytes at the end keep both that 40 and the outer length of 100 inside the stream, so
    // the mismatch is what fails, not the end of the data.
    const std::string bytes = header + u32(2) + named_note + u32(100) + u32(1) + u32(0) + u32(3) + u32(1) +
                              u32(static_cast<std::uint32_t>(inner.size() + 4)) + inner + std::string(100, '\0');
    const int live = Note::live;
    {
        std::stringbuf buffer(bytes);
        IStream in(&buffer);
        in.read_header();
        vantr::RefsPtr<Note> note;
        EXPECT_THROW(vantr::io::read_handle(in, note), vantr::io::Failure);
    }
    EXPECT_EQ(Note::live, live);
}

TEST(DamagedStream, ObjectsNestedTooDeeplyFailTheStream)
{
    const std::string good = streams_test::fixture_bytes("note_flags2.hex");
    std::string bytes = good.substr(0, kFactoryReference - 8) + u32(0);  // no data lengths
    // The next handle of a note is the record that follows, so the notes nest instead of standing
    // side by side. The first one names the class, the later ones refer to it as factory 1. The <=
    // writes one note more than kMaxNesting, the first that is too deep.
    for (std::uint32_t i = 0; i <= IStream::kMaxNesting; ++i)
        bytes += u32(i + 2) + (i == 0 ? good.substr(kFactoryReference, kClassNameEnd - kFactoryReference) : u32(1)) +
                 u32(1) + u32(0);
    const int live = Note::live;
    {
        std::stringbuf buffer(bytes);
        IStream in(&buffer);
        in.read_header();
        vantr::RefsPtr<Note> note;
        try {
            vantr::io::read_handle(in, note);
            ADD_FAILURE() << "no exception";
        } catch (const vantr::io::Failure& failure) {
            EXPECT_NE(std::string(failure.what()).find("nested deeper than 1000 objects"), std::string::npos)
                << failure.what();
        }
    }
    EXPECT_EQ(Note::live, live);
}

TEST(DamagedStream, CountsAndLengthsBeyondTheDataAllocateNothing)
{
    // 0x10000000 items of 8 bytes would need 2 GiB, while two bytes follow. The count starts at 7
    // to show that a refusal sets it to 0.
    std::stringbuf counted(u32(0x10000000) + "ab");
    IStream in(&counted);
    std::uint32_t count = 7;
    EXPECT_THROW(in.read_count(count, 8), vantr::io::Failure);
    EXPECT_EQ(count, 0u);

    // Two items of two bytes use up the four that follow: an exact fit is accepted.
    std::stringbuf fits(u32(2) + "abcd");
    IStream small(&fits);
    EXPECT_TRUE(small.read_count(count, 2));
    EXPECT_EQ(count, 2u);

    // A buffer that cannot tell its end: the string grows only as bytes come.
    streams_test::UnseekableBuf pipe;
    pipe.str(u32(0xFFFFFFF0) + "abc");
    IStream piped(&pipe);
    std::string text;
    EXPECT_THROW(vantr::io::read_string(piped, text), vantr::io::Failure);
    EXPECT_TRUE(text.empty());

    // 0x40000000 units take 2 GiB at two bytes each and 4 GiB at four, a size that no longer fits
    // in 32 bits.
    std::stringbuf wide(u32(0x40000000) + "ab");
    IStream wide_in(&wide);
    std::wstring units;
    EXPECT_THROW(vantr::io::read_wstring(wide_in, units), vantr::io::Failure);
}
