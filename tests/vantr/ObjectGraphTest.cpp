/*
 * Checks how objects and the links between them come back from a stream: repeats, cycles, shared
 * and weak pointers, and records that cannot be loaded. Each test fills a string buffer, through
 * OStream or by hand from u32 words, and reads it through IStream. Objects and class names are
 * numbered as they appear, so a later record can refer to an earlier one by number. The fixture
 * compares the count of live Notes before and after, so a leaked Note fails its test.
 */
#include "support/ProcessLog.h"
#include "StreamTestObjects.h"

#include "vantr/Failure.h"
#include "vantr/Registry.h"
#include "vantr/StreamHandles.h"

#include <gtest/gtest.h>

#include <memory>

using streams_test::Note;
using streams_test::u32;
using vantr::io::IStream;
using vantr::io::OStream;
using vantr::io::Stream;

namespace {

std::size_t occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    // The search resumes one character after the last match began, so overlapping matches count
    // too: "aa" occurs twice in "aaa".
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Takes ownership of the next object. A null result is passed on as an empty pointer; the check
// inside fails if an object did arrive but is not a Note, which the empty pointer alone would
// hide.
std::unique_ptr<Note> read_note(IStream& in)
{
    vantr::io::Object* object = in.read_object();
    auto* note = dynamic_cast<Note*>(object);
    EXPECT_EQ(note == nullptr, object == nullptr);
    return std::unique_ptr<Note>(note);
}

class ObjectGraph : public testing::Test
{
protected:
    void TearDown() override
    {
        out.reset();  // the writer keeps what it wrote through shared pointers
        EXPECT_EQ(Note::live, m_live);
    }

    // Declared before out, which is given its address, so that it also outlives it.
    std::stringbuf buffer;
    OStream out{&buffer};

private:
    // Taken when the fixture is built, before the test body creates any Note.
    int m_live = Note::live;
};

} // namespace

TEST_F(ObjectGraph, ObjectWrittenTwiceIsOneRecordAndOneObject)
{
    const Note note("twice");
    vantr::io::write_object(out, &note);
    // What lies past this mark belongs to the second write: just the number 2, which the first
    // object received, with no class name or data.
    const std::size_t first = buffer.str().size();
    vantr::io::write_object(out, &note);
    EXPECT_EQ(buffer.str().substr(first), u32(2));

    IStream in(&buffer);
    auto read = read_note(in);
    // Compared as a raw pointer, since read already owns the object and a second owner would
    // delete it twice.
    EXPECT_EQ(in.read_object(), read.get());
    EXPECT_EQ(read->text, "twice");
}

TEST_F(ObjectGraph, CycleOfHandlesIsWrittenOnceAndClosedOnReading)
{
    {
        vantr::RefsPtr<Note> a(new Note("a"));
        a->next.reset(new Note("b"));
        a->next->next = a;
        vantr::io::write_handle(out, a);
        a->next->next.reset();  // break the cycle so both go
    }
    IStream in(&buffer);
    vantr::RefsPtr<Note> a;
    vantr::io::read_handle(in, a);
    ASSERT_TRUE(in);
    ASSERT_TRUE(a && a->next);
    EXPECT_EQ(a->next->text, "b");
    EXPECT_EQ(a->next->next.get(), a.get());
    // Both handles must share one counter, not merely point to the same Note.
    EXPECT_EQ(a->next->next.refs(), a.refs());
    // The two owners are a and the handle inside b; the open stream adds none.
    EXPECT_EQ(a.use_count(), 2);
    // The cycle just read would keep both Notes alive past the test, and the count in TearDown()
    // would fail.
    a->next->next.reset();
}

TEST_F(ObjectGraph, UnknownClassIsSkippedByItsLengthAndStaysNone)
{
    const Note stranger("unknown"), other("unknown too"), known("known");
    // The class name given here has no factory on the reading side. The third write repeats the
    // first object and so stores only its number.
    out.write_object(&stranger, "class streams_test::Stranger");
    out.write_object(&other, "class streams_test::Stranger");
    out.write_object(&stranger, "class streams_test::Stranger");
    vantr::io::write_object(out, &known);

    const testsupport::ProcessLog log;
    IStream in(&buffer);
    // Leaves softbit out of the mask, so a skipped object sets the state without throwing.
    in.exceptions(Stream::badbit | Stream::failbit);
    EXPECT_EQ(in.read_object(), nullptr);
    EXPECT_EQ(in.read_object(), nullptr);
    EXPECT_EQ(in.read_object(), nullptr);
    auto read = read_note(in);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->text, "known");
    EXPECT_EQ(in.rdstate(), Stream::softbit);
    const std::string text = log.added();
    // The missing factory is reported once for its name, but the skipping once for each object.
    // The third read finds only a known number and skips nothing.
    EXPECT_EQ(occurrences(text, "`class streams_test::Stranger' factory not found."), 1u) << text;
    EXPECT_EQ(occurrences(text, "Object skipped."), 2u) << text;

    IStream strict(&buffer);
    // Both readers share the read position of the buffer, which the first one left at the end.
    // With its default mask, this one throws on the same record.
    strict.seek(0);
    EXPECT_THROW(strict.read_object(), vantr::io::Failure);
}

TEST_F(ObjectGraph, WithoutDataLengthsAnUnknownClassCannotBeSkipped)
{
    // Writer and reader must agree on the flags, because these decide whether a data length stands
    // in each record.
    out.set_flags(0);
    const Note stranger("unknown");
    out.write_object(&stranger, "class streams_test::Stranger");
    IStream in(&buffer);
    in.set_flags(0);
    try {
        in.read_object();
        FAIL() << "no exception";
    } catch (const vantr::io::Failure& failure) {
        EXPECT_NE(std::string(failure.what()).find("Failed to skip object."), std::string::npos) << failure.what();
    }
}

TEST_F(ObjectGraph, ObjectThatLoadsLessThanItsLengthFails)
{
    const streams_test::LongNote note("long");
    vantr::io::write_object(out, &note);
    vantr::io::write_object(out, &note);

    const testsupport::ProcessLog log;
    IStream in(&buffer);
    EXPECT_THROW(in.read_object(), vantr::io::Failure);  // and the object goes with the failure
    EXPECT_NE(log.added().find("Object: class streams_test::LongNote - loaded less than must"), std::string::npos);

    IStream quiet(&buffer);
    // Starts again at the first record. With exceptions off the incomplete object is still handed
    // over, so only the state tells the caller that loading failed.
    quiet.seek(0);
    quiet.exceptions(0);
    auto read = read_note(quiet);
    EXPECT_TRUE(read);
    EXPECT_EQ(quiet.rdstate(), Stream::badbit | Stream::failbit);
}

TEST_F(ObjectGraph, FactoryNameLengthMustBeOneTo4096)
{
    struct Case
    {
        std::uint32_t length;
        bool accepted;
    };
    // 0 and 4097 lie just outside the accepted range, and 4096 is its last value.
    for (const auto& c : {Case{0, false}, Case{4097, false}, Case{4096, true}}) {
        SCOPED_TRACE(c.length);
        // In order: the object's number, 0 to announce a new class name, the length of the name,
        // the name itself and a data length of 0.
        std::stringbuf bytes(u32(2) + u32(0) + u32(c.length) + std::string(c.length, 'x') + u32(0));
        IStream in(&bytes);
        in.exceptions(Stream::badbit | Stream::failbit);
        if (c.accepted) {
            EXPECT_EQ(in.read_object(), nullptr);
            EXPECT_EQ(in.rdstate(), Stream::softbit);  // unknown, skipped
            continue;
        }
        try {
            in.read_object();
            FAIL() << "no exception";
        } catch (const vantr::io::Failure& failure) {
            const std::string expected = "Invalid factory name length (" + std::to_string(c.length) + ").";
            EXPECT_NE(std::string(failure.what()).find(expected), std::string::npos) << failure.what();
        }
    }
}

TEST_F(ObjectGraph, FactoryIdBeyondTheTableFails)
{
    const std::string name = "class streams_test::Stranger";
    std::stringbuf bytes(u32(2) + u32(0) + u32(static_cast<std::uint32_t>(name.size())) + name + u32(0) +  // skipped
                         u32(3) + u32(2));                                                                 // id 2 of 1
    IStream in(&bytes);
    in.exceptions(Stream::badbit | Stream::failbit);
    // The skipped record still enters its class name in the table as number 1, which is why the
    // message below counts one factory.
    EXPECT_EQ(in.read_object(), nullptr);
    try {
        in.read_object();
        FAIL() << "no exception";
    } catch (const vantr::io::Failure& failure) {
        EXPECT_NE(std::string(failure.what())
                      .find("Invalid factory id (2) while loading object. There are 1 factories loaded at this time."),
                  std::string::npos)
            << failure.what();
    }
}

TEST_F(ObjectGraph, SharedAndWeakPointersKeepTheirSharing)
{
    // Declared outside the reading block so that the shelves outlive the stream.
    std::unique_ptr<streams_test::Shelf> shelf, lonely_shelf;
    {
        auto note = std::make_shared<Note>("shared");
        auto lonely = std::make_shared<Note>("weak only");
        streams_test::Shelf written, lonely_written;
        written.first = written.second = note;
        written.watched = note;
        lonely_written.watched = lonely;
        vantr::io::write_object(out, &written);
        vantr::io::write_object(out, &lonely_written);
        ASSERT_TRUE(out);
    }
    {
        IStream in(&buffer);
        shelf.reset(dynamic_cast<streams_test::Shelf*>(in.read_object()));
        lonely_shelf.reset(dynamic_cast<streams_test::Shelf*>(in.read_object()));
        ASSERT_TRUE(in);
        ASSERT_TRUE(shelf && lonely_shelf && shelf->first);
        EXPECT_EQ(shelf->first->text, "shared");
        EXPECT_EQ(shelf->first, shelf->second);
        EXPECT_EQ(shelf->watched.lock(), shelf->first);
        // Neither pointer ordering before the other means that they share one control block; equal
        // addresses alone would not prove that.
        EXPECT_FALSE(shelf->first.owner_before(shelf->second) || shelf->second.owner_before(shelf->first));
        ASSERT_FALSE(lonely_shelf->watched.expired());  // the stream keeps it while it lives
        EXPECT_EQ(lonely_shelf->watched.lock()->text, "weak only");
    }
    // Closing the stream removes the last owner of the weakly held note, while the other note is
    // still owned by its shelf.
    EXPECT_TRUE(lonely_shelf->watched.expired());
    EXPECT_FALSE(shelf->watched.expired());
    // Counted relative to this point, because out still holds the notes it wrote. Two owners
    // remain on the shelf, so only the second reset lowers the count.
    const int live = Note::live;
    shelf->first.reset();
    EXPECT_EQ(Note::live, live);
    shelf->second.reset();
    EXPECT_EQ(Note::live, live - 1);
    EXPECT_TRUE(shelf->watched.expired());
}

TEST_F(ObjectGraph, ReferenceWithoutDataTakesItsFactoryIntoTheTable)
{
    const std::string name = "class streams_test::Note";
    const Note known("by id");
    // The second record has a name but no data, and the third uses that name as factory 1. Its
    // data length is 21 = 4 + 4 + 5 + 8: two words, the text and eight zero bytes.
    std::stringbuf bytes(u32(0) +                                                                       // none
                         u32(2) + u32(0) + u32(static_cast<std::uint32_t>(name.size())) + name +        // a name
                         u32(3) + u32(1) + u32(21) + u32(1) + u32(5) + "by id" + std::string(8, '\0'));  // by id
    IStream in(&bytes);
    vantr::io::Registry& table = in.registry();
    // The word 0 means no object, so the result is false and the table stays empty.
    EXPECT_FALSE(table.read_reference_without_data(in));
    EXPECT_TRUE(table.read_reference_without_data(in));
    auto read = read_note(in);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->text, known.text);
    EXPECT_TRUE(in);
}
