#include "StreamTestObjects.h"

#include "vantr/Factory.h"
#include "vantr/StreamHandles.h"

#include "support/TempDir.h"

#include <cctype>
#include <stdexcept>

namespace streams_test {

namespace {

const vantr::Factory<Note> g_note_factory("streams_test::Note");
const vantr::Factory<LongNote> g_long_note_factory("streams_test::LongNote");
const vantr::Factory<Shelf> g_shelf_factory("streams_test::Shelf");

} // namespace

int Note::live = 0;

Note::Note()
{
    ++live;
}

Note::Note(std::string text) : text(std::move(text))
{
    ++live;
}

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
    stream.read_pod4(version);
    vantr::io::read_string(stream, text);
    vantr::io::read_handle(stream, next);
}

void LongNote::write(vantr::io::OStream& stream) const
{
    Note::write(stream);
    vantr::io::write_string(stream, "unread");
}

void Shelf::write(vantr::io::OStream& stream) const
{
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
    std::string bytes;
    std::string digits;
    bool comment = false;
    for (const char c : text) {
        if (c == '\n')
            comment = false;
        else if (c == '#')
            comment = true;
        if (comment || !std::isxdigit(static_cast<unsigned char>(c)))
            continue;
        digits += c;
        if (digits.size() == 2) {
            bytes += static_cast<char>(std::stoi(digits, nullptr, 16));
            digits.clear();
        }
    }
    if (!digits.empty())
        throw std::runtime_error("odd number of hexadecimal digits");
    return bytes;
}

std::string u32(std::uint32_t value)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

std::string fixture_bytes(const std::string& name)
{
    const std::string text = testsupport::read_file(std::string(VANTREL_FIXTURES) + "/" + name);
    if (text.empty())
        throw std::runtime_error("missing fixture " + name);
    return hex_bytes(text);
}

} // namespace streams_test
