#pragma once

#include "vantr/IStream.h"
#include "vantr/OStream.h"
#include "vantr/Object.h"
#include "vantr/RefsPtr.h"

#include <memory>
#include <sstream>
#include <string>

namespace streams_test {

// A stream object with a text and a handle to a further note, so that
// tests can build chains, shared nodes and cycles. Counts its live copies.
class Note : public vantr::io::Object
{
public:
    static constexpr std::int32_t kVersion = 1;

    Note();
    explicit Note(std::string text);
    Note(const Note& other);
    ~Note() override;

    void write(vantr::io::OStream& stream) const override;
    void read(vantr::io::IStream& stream) override;

    std::string text;
    vantr::RefsPtr<Note> next;

    static int live;
};

// A note that writes a second text its reader does not read: its data is
// longer than what is loaded.
class LongNote : public Note
{
public:
    using Note::Note;
    void write(vantr::io::OStream& stream) const override;
};

// Holds standard shared and weak pointers to notes.
class Shelf : public vantr::io::Object
{
public:
    void write(vantr::io::OStream& stream) const override;
    void read(vantr::io::IStream& stream) override;

    std::shared_ptr<Note> first;
    std::shared_ptr<Note> second;
    std::weak_ptr<Note> watched;
};

// The bytes of a hand-written fixture: hexadecimal pairs, "#" to the end of
// a line is a comment.
std::string fixture_bytes(const std::string& name);
// Hexadecimal pairs of bytes, "#" comments allowed.
std::string hex_bytes(const std::string& text);

// A 32-bit little-endian value as bytes.
std::string u32(std::uint32_t value);

// A memory buffer that cannot tell or seek, as a pipe.
class UnseekableBuf : public std::stringbuf
{
protected:
    pos_type seekoff(off_type, std::ios_base::seekdir, std::ios_base::openmode) override
    {
        return pos_type(off_type(-1));
    }
    pos_type seekpos(pos_type, std::ios_base::openmode) override { return pos_type(off_type(-1)); }
};

} // namespace streams_test
