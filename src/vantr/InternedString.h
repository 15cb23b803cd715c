#pragma once

#include <cstddef>
#include <string>

namespace vantr {

// A text stored once per process: equal texts share one pointer, so
// identifiers compare and copy as pointers. Stored texts are never freed.
// Main thread only: the shared set takes no lock.
class InternedString
{
public:
    InternedString() = default;
    explicit InternedString(const std::string& text) { assign(text.data(), text.size()); }

    // The full length is the key, zero bytes included; c_str() still reads
    // only up to the first zero.
    InternedString& assign(const char* characters, std::size_t length);

    // Null for a default-made value.
    const char* c_str() const { return m_text; }

    friend bool operator==(const InternedString& a, const InternedString& b) { return a.m_text == b.m_text; }

private:
    const char* m_text = nullptr;
};

} // namespace vantr

namespace vantr::io {

class IStream;
class OStream;

// A stream string (32-bit length and the bytes); the value changes only when
// the read succeeded.
IStream& read_interned(IStream& stream, InternedString& text);
// The same form; a value with no text is written with length 0.
OStream& write_interned(OStream& stream, const InternedString& text);

} // namespace vantr::io
