/*
 * Writes the binary records of an output object stream into a stream buffer: plain fields, counted
 * strings, objects and shared values. Fields pass through write_checked, which drops them once any
 * state bit but soft is set, and then through write_bytes, which hands them to the buffer.
 * write_header settles the flags word that write_object later obeys, so the header has to come
 * first. For objects and shared values the registry decides whether a body follows or the
 * reference is enough.
 */
#include "vantr/OStream.h"

#include "platform/system/CodePage.h"
#include "vantr/LogChannel.h"
#include "vantr/Object.h"
#include "vantr/Registry.h"
#include "vantr/StreamBufEx.h"
#include "vantr/StreamLog.h"

#include <ios>

namespace vantr::io {

namespace {

// The type name with "<" and ">" escaped, as the trace writes it.
std::string escaped(std::string_view name)
{
    std::string text;
    text.reserve(name.size());
    for (const char c : name) {
        if (c == '<')
            text += "&lt;";
        else if (c == '>')
            text += "&gt;";
        else
            text += c;
    }
    return text;
}

} // namespace

OStream::OStream() = default;

OStream::OStream(std::streambuf* buffer, Registry* registry)
{
    Stream::init(buffer, nullptr, registry);
}

OStream::~OStream() = default;

void OStream::init(StreamBufEx* buffer, Registry* registry)
{
    Stream::init(buffer, buffer, registry);
}

bool OStream::write_bytes(const void* source, std::size_t n)
{
    if (n == 0)
        return true;
    if (!buffer()) {
        setstate(shortbit | failbit);
        return false;
    }
    // An exception of the buffer passes on and leaves the state as it is.
    const std::streamsize written = buffer()->sputn(static_cast<const char*>(source), static_cast<std::streamsize>(n));
    if (written == static_cast<std::streamsize>(n))
        return true;
    // A short write sets failbit too, so write_checked drops the fields that follow.
    setstate(shortbit | failbit);
    return false;
}

void OStream::write_checked(const void* source, std::size_t n)
{
    if (rdstate() & ~softbit)
        return;
    if (!buffer()) {
        setstate(badbit | failbit);
        return;
    }
    write_bytes(source, n);
}

void OStream::write_counted(OStream& stream, const void* bytes, std::size_t n)
{
    stream.write_pod4(static_cast<std::uint32_t>(n));
    // write_bytes does not look at the state itself; without this test the bytes could follow a
    // count that was never written.
    if (stream)
        stream.write_bytes(bytes, n);
}

void OStream::write_wcounted(OStream& stream, const char16_t* units, std::size_t n)
{
    stream.write_pod4(static_cast<std::uint32_t>(n));
    if (stream)
        stream.write_bytes(units, n * sizeof(char16_t));
}

std::int64_t OStream::tell()
{
    if (!buffer() || !*this)
        return kUnknownPosition;
    return std::streamoff(buffer()->pubseekoff(0, std::ios::cur, std::ios::out));
}

std::int64_t OStream::seek(std::int64_t position)
{
    if (!buffer() || !*this || position < 0)
        return kUnknownPosition;
    return std::streamoff(buffer()->pubseekpos(position, std::ios::out));
}

void OStream::write_header()
{
    // Length fields are filled in by seeking back, so a buffer without a known position loses the
    // flag before the flags word is written, and the header matches the records that follow.
    if (tell() < 0)
        set_flags(flags() & ~kDataLengths);
    if ((rdstate() & ~softbit) == 0) {
        if (!buffer())
            setstate(badbit | failbit);
        else
            write_bytes(kHeader.data(), kHeader.size());
    }
    const std::uint32_t header_flags = flags();
    write_pod4_ref(header_flags);
}

void OStream::write_object(const Object* object, const std::string& type_name, bool unshared)
{
    // False means the reference is the whole record. Past this point object is dereferenced, so a
    // null one has to end here.
    if (!registry().write_reference(*this, object, type_name, unshared)) {
        trace("<reference/>");
        return;
    }
    trace("<object tag=\"" + escaped(type_name) + "\">");
    if (flags() & kDataLengths) {
        const std::int64_t start = tell();
        // Placeholder for the body length, patched once the body is written. With start 100 and a
        // 20-byte body, end is 124, and 124 - 100 - 4 gives 20.
        write_pod4(std::int32_t{-1});
        if (*this) {
            object->write(*this);
            const std::int64_t end = tell();
            if (end < 0 || seek(start) < 0) {
                setstate(softbit);  // the placeholder stays
            } else {
                write_pod4(static_cast<std::int32_t>(end - start - 4));
                // Back to the end, or the next record would overwrite the body.
                if (*this && seek(end) < 0)
                    setstate(failbit);
            }
        }
    } else {
        object->write(*this);
    }
    trace("</object>");
}

void OStream::write_shared_value(const void* address, std::uint32_t size, const std::string& type_name,
                                 bool unshared)
{
    if (!registry().write_reference(*this, address, type_name, unshared))
        return;
    write_pod4(size);
    if (*this)
        write_bytes(address, size);
}

void OStream::trace(std::string_view text)
{
    stream_trace_channel().entry() << text << std::endl;
}

void write_string(OStream& stream, std::string_view text)
{
    OStream::write_counted(stream, text.data(), text.size());
}

void write_wstring(OStream& stream, std::wstring_view text)
{
    // The count written is that of the converted units, which can differ from text.size().
    const std::u16string units = platform::wide_to_utf16(text);
    OStream::write_wcounted(stream, units.data(), units.size());
}

} // namespace vantr::io
