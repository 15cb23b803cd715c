/*
 * Implements the objects that the stream tests write and load, together with helpers that build
 * expected bytes. Each write method has to put its fields out in the order in which the matching
 * read takes them, because the fields carry no tags of their own. Handles to other notes go
 * through write_handle and read_handle, so writing one note carries on into the notes it leads to.
 */
#include "StreamTestObjects.h"

#include "vantr/Factory.h"
#include "vantr/StreamHandles.h"

#include "support/HexBytes.h"


namespace streams_test {

namespace {

// The name given here is what a stream stores to identify the class; a class without one cannot be
// written. Changing a name therefore changes the written bytes.
const vantr::Factory<Note> g_note_factory("streams_test::Note");
const vantr::Factory<LongNote> g_long_note_factory("streams_test::LongNote");
const vantr::Factory<Shelf> g_shelf_factory("streams_test::Shelf");

} // namespace

// Raised by each constructor and lowered by the destructor. The declared copy constructor
// suppresses an implicit move, so moving a Note copies it and is counted too.
int Note::live = 0;

Note::Note()
{
    ++live;
}

Note::Note(std::string text) : text(std::move(text))
{
    ++live;
}

// The copy shares the next note instead of cloning the chain behind it.
Note::Note(const Note& other) : vantr::io::Object(other), text(other.text), next(other.next)
{
    ++live;
}

Note::~Note()
{
    --live;
}

void Note::write(vantr::io::OStream& stream) const
{
    stream.write_pod4(kVersion);
    vantr::io::write_string(stream, text);
    vantr::io::write_handle(stream, next);
}

void Note::read(vantr::io::IStream& stream)
{
    std::int32_t version = 0;
    // The version is not used further, but its four bytes have to be consumed before the text.
    stream.read_pod4(version);
    vantr::io::read_string(stream, text);
    vantr::io::read_handle(stream, next);
}

void LongNote::write(vantr::io::OStream& stream) const
{
    // The base data must come first, because Note::read is what loads it. The extra text stays
    // behind it as an unread tail.
    Note::write(stream);
    vantr::io::write_string(stream, "unread");
}

void Shelf::write(vantr::io::OStream& stream) const
{
    // The weak pointer goes first, so a reader meets it before any shared pointer that would own
    // the same note.
    vantr::io::write_handle(stream, watched);
    vantr::io::write_handle(stream, first);
    vantr::io::write_handle(stream, second);
}

void Shelf::read(vantr::io::IStream& stream)
{
    vantr::io::read_handle(stream, watched);
    vantr::io::read_handle(stream, first);
    vantr::io::read_handle(stream, second);
}

std::string hex_bytes(const std::string& text)
{
    return testsupport::hex_bytes(text);
}

std::string u32(std::uint32_t value)
{
    std::string bytes(4, '\0');
    // Byte i takes bits 8*i and up, so 0x0102 becomes 02 01 00 00 on any host.
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

std::string fixture_bytes(const std::string& name)
{
    return testsupport::hex_file_bytes(std::string(VANTREL_FIXTURES) + "/" + name);
}

} // namespace streams_test
