/*
 * Reads objects, shared values and strings from a stream buffer, checking stored lengths against
 * what the buffer still holds. The header read picks the registry, which then tells for a
 * reference whether its record was met before or its data follows. Objects nest through their own
 * read methods; a stack of running reads and a note of the outermost one allow a failed object to
 * be cleaned up and passed over. Failures are set as state bits, and the exception mask decides
 * whether they throw.
 */
#include "vantr/IStream.h"

#include "platform/system/CodePage.h"
#include "vantr/AbstractFactory.h"
#include "vantr/Allocator.h"
#include "vantr/BoostRegistry.h"
#include "vantr/LogChannel.h"
#include "vantr/Object.h"
#include "vantr/PtrRefs.h"
#include "vantr/Registry1.h"
#include "vantr/StreamBufEx.h"
#include "vantr/StreamError.h"
#include "vantr/StreamLog.h"
#include "vantr/TextualErrorInfo.h"

#include <algorithm>
#include <cerrno>
#include <ios>
#include <string>
#include <utility>

namespace vantr::io {

namespace {

// Strings grow by at most this much per read, so a length read from a
// buffer that cannot tell its end never allocates far beyond what it holds.
constexpr std::size_t kStringChunk = std::size_t{1} << 20;

} // namespace

IStream::IStream() = default;

IStream::IStream(std::streambuf* buffer, Registry* registry)
{
    Stream::init(buffer, nullptr, registry);
}

IStream::~IStream()
{
    // The legacy table is a member and goes before the base class does, so the base must not keep
    // pointing at it.
    if (m_legacy)
        set_registry(nullptr);
}

void IStream::init(StreamBufEx* buffer, Registry* registry)
{
    Stream::init(buffer, buffer, registry);
    m_known_end = kUnknownPosition;
}

void IStream::reset_input()
{
    reset();
    if (m_legacy) {
        set_registry(nullptr);
        m_legacy.reset();
    }
    // The end belonged to the data read before and says nothing about the next buffer.
    m_known_end = kUnknownPosition;
}

IStream& IStream::read_bytes(void* destination, std::size_t n)
{
    // Reading nothing succeeds even without a buffer.
    if (n == 0)
        return *this;
    if (!buffer()) {
        setstate(shortbit | failbit);
        return *this;
    }
    std::streamsize got = 0;
    // Cleared first, so that a value found after the read comes from this read and not from an
    // older failure.
    errno = 0;
    try {
        got = buffer()->sgetn(static_cast<char*>(destination), static_cast<std::streamsize>(n));
    } catch (...) {
        // The state is noted without a throw of its own, so the buffer's exception is the one that
        // reaches the caller.
        add_state_quietly(badbit | failbit);
        throw;
    }
    if (got != static_cast<std::streamsize>(n)) {
        // A read the system refused, not the end of the data: the file's
        // error information says why.
        if (errno != 0 && extended_buffer() != nullptr && extended_buffer()->error_info() != nullptr)
            setstate(shortbit | failbit, Error(0, *this));
        else
            setstate(shortbit | failbit);
    }
    return *this;
}

std::size_t IStream::read_some(void* destination, std::size_t n)
{
    // The soft bit alone does not stop reading; any other bit turns the call into a failure.
    if (rdstate() & ~softbit) {
        setstate(failbit);
        return 0;
    }
    if (!buffer()) {
        setstate(badbit | failbit);
        return 0;
    }
    std::streamsize got = 0;
    try {
        got = buffer()->sgetn(static_cast<char*>(destination), static_cast<std::streamsize>(n));
    } catch (...) {
        add_state_quietly(badbit | failbit);
        throw;
    }
    // A partial read is short but not failed: of 10 bytes asked, 4 set only the short bit and are
    // returned, while 0 set fail as well.
    if (got < static_cast<std::streamsize>(n))
        setstate(got == 0 ? shortbit | failbit : shortbit);
    return static_cast<std::size_t>(got);
}

// Unlike read_bytes, this refuses to touch a stream already failed, and a missing buffer counts as
// bad instead of short.
bool IStream::read_checked(void* destination, std::size_t n)
{
    if (rdstate() & ~softbit) {
        setstate(failbit);
        return false;
    }
    if (!buffer()) {
        setstate(badbit | failbit);
        return false;
    }
    read_bytes(destination, n);
    return static_cast<bool>(*this);
}

bool IStream::holds(std::uint64_t bytes)
{
    if (bytes == 0)
        return true;
    const std::int64_t here = tell();
    // An unknown position cannot be checked, so the request passes and the read itself has to find
    // the shortfall. A stream already failed ends up here too.
    if (here < 0)
        return true;
    // With the position at 100 and a known end of 160, a request for 60 bytes passes without a
    // seek; one for 61 asks for the end again.
    if (m_known_end >= here && bytes <= static_cast<std::uint64_t>(m_known_end - here))
        return true;
    // The end is asked again only when a request goes beyond the end known,
    // since a memory buffer may grow while it is read.
    const std::int64_t end = std::streamoff(buffer()->pubseekoff(0, std::ios::end, std::ios::in));
    // Asking for the end moved the read position. It has to be put back, or the next read would
    // start at the wrong place.
    if (std::streamoff(buffer()->pubseekpos(here, std::ios::in)) != here) {
        fail_with("Failed to return to the read position after finding the end of the stream.");
        return false;
    }
    if (end < 0)
        return true;
    m_known_end = end;
    // The order of the tests matters: with the end before the position, the difference would be
    // negative and turn into a huge unsigned number.
    return end >= here && bytes <= static_cast<std::uint64_t>(end - here);
}

bool IStream::read_count(std::uint32_t& count, std::size_t element_size)
{
    // Stays zero on every failure, so a caller's loop over the elements does not run.
    count = 0;
    std::uint32_t read = 0;
    if (!read_pod4(read))
        return false;
    // The product is taken in 64 bits: 0x40000000 elements of 8 bytes make 0x200000000, which 32
    // bits would cut to 0. An element size of 0 counts as 1, so the count still has a bound.
    if (!holds(std::uint64_t{read} * std::max<std::size_t>(element_size, 1))) {
        fail_with("Count " + std::to_string(read) + " goes beyond the end of the stream.");
        return false;
    }
    count = read;
    return true;
}

void IStream::fail_with(const std::string& text)
{
    // Logged first, because setting the state may throw.
    io_error_channel().entry() << text << std::endl;
    setstate(failbit, TextualErrorInfo(text.c_str()));
}

std::int64_t IStream::tell()
{
    if (!buffer() || !*this)
        return kUnknownPosition;
    return std::streamoff(buffer()->pubseekoff(0, std::ios::cur, std::ios::in));
}

std::int64_t IStream::seek(std::int64_t position)
{
    // A failed stream does not move, so callers that want to go back after a failure must clear
    // the state first.
    if (!buffer() || !*this || position < 0)
        return kUnknownPosition;
    return std::streamoff(buffer()->pubseekpos(position, std::ios::in));
}

void IStream::read_header()
{
    const std::int64_t start = tell();
    if (start < 0)
        set_flags(flags() & ~kDataLengths);
    set_registry(nullptr);
    m_legacy.reset();

    // Probe with the mask at bad alone: a missing or short header is no
    // failure but a legacy stream.
    const std::uint32_t saved_state = rdstate();
    const std::uint32_t saved_mask = exceptions();
    exceptions(badbit);
    char probe[kHeader.size()];
    const std::size_t rest = kHeader.size() - 4;
    std::uint32_t header_flags = 0;
    // The first four bytes are compared alone, so a stream that begins differently is read no
    // further. The flags word follows the complete header text.
    const bool header = read_checked(probe, 4) && kHeader.substr(0, 4) == std::string_view(probe, 4) &&
                        read_some(probe + 4, rest) == rest && kHeader == std::string_view(probe, kHeader.size()) &&
                        read_pod4(header_flags);
    // The state goes back before the mask, so that bits set by the probe are gone when the
    // caller's mask applies again.
    set_state_to(saved_state);
    exceptions(saved_mask);
    if (header) {
        // Whether records carry lengths is decided by the stored word alone. Its bit 0 is never
        // taken over: a stored 5 adds only 4.
        set_flags((flags() & ~kDataLengths) | (header_flags & ~std::uint32_t{1}));
        return;
    }

    // The seek below refuses a failed stream, so the state is cleared first.
    clear();
    m_legacy = std::make_unique<Registry1>();
    set_registry(m_legacy.get());
    set_flags(flags() & ~kDataLengths);
    // The probe has used up bytes that belong to the legacy data, so reading must go back to where
    // it began. A start that was never known fails here as well.
    if (seek(start) < 0)
        setstate(failbit, TextualErrorInfo("Failed to open legacy stream."));
}

bool IStream::kind_matches(const void* object, const std::type_info* kind, const std::type_info& expected,
                           std::uint32_t identity)
{
    // A null object fits any kind. Otherwise the kind must be known and equal, since the caller
    // goes on to use an untyped pointer.
    if (!object || (kind && *kind == expected))
        return true;
    fail_with("Identity " + std::to_string(identity) + " names a record of another kind.");
    return false;
}

void IStream::note_identity(void* object, const std::type_info& kind, std::uint32_t identity)
{
    registry().note_identity(object, kind, identity);
    // Identities of nested objects gather in the outermost record too, so that skipping it can
    // forget all of them.
    if (!m_reading.empty())
        m_outermost.noted.push_back(identity);
}

Object* IStream::read_object(const AbstractFactory* factory)
{
    // A new outermost read drops the note of an earlier failure, so skip_failed_object has to be
    // called before the next object is read.
    if (m_reading.empty())
        m_outermost = Outermost{};
    Registry& table = registry();
    Registry::Reference found;
    found.factory = factory;
    std::uint32_t identity = 0;
    if (!table.read_reference(*this, found, identity)) {
        if (!kind_matches(found.object, found.kind, typeid(Object), identity))
            return nullptr;
        // The cast is right because objects are noted below through an Object pointer, not through
        // one to their derived type.
        return static_cast<Object*>(found.object);
    }
    if (!*this)
        return nullptr;

    if (!found.factory) {
        if (!skip_object())
            return nullptr;
        // Noted as null, so later references to the skipped object give null instead of an unknown
        // identity. The soft bit lets reading go on.
        note_identity(nullptr, typeid(Object), identity);
        io_warning_channel().entry() << "Object skipped." << std::endl;
        setstate(softbit);
        return nullptr;
    }

    std::int32_t length = 0;
    const bool with_length = (flags() & kDataLengths) != 0;
    if (with_length) {
        if (!read_pod4(length))
            return nullptr;
        if (length < -1 || (length >= 0 && !holds(static_cast<std::uint64_t>(length)))) {
            fail_with("Object: " + found.factory->name() + " - data length " + std::to_string(length) +
                      " does not fit the stream.");
            return nullptr;
        }
    }
    const std::int64_t start = tell();
    // Nested objects recurse through their read methods, so this bounds the call stack. It is
    // tested before the object is made, when there is nothing to destroy yet.
    if (m_reading.size() >= kMaxNesting) {
        fail_with("Object: " + found.factory->name() + " - nested deeper than " + std::to_string(kMaxNesting) +
                  " objects.");
        return nullptr;
    }

    if (m_reading.empty() && with_length && length >= 0 && start >= 0)
        m_outermost = Outermost{start, start + length, table.factory_names_read(), {}, false};
    // The outermost object failing inside its data: its length still
    // places the end of its record.
    const auto note_failed = [this] {
        if (m_reading.size() == 1)
            m_outermost.failed = m_outermost.end >= 0;
    };

    void* created = found.factory->create_obj();
    // The factory hands out an untyped pointer; one that is not a stream object goes back to the
    // same factory.
    Object* object = found.factory->as_object(created);
    if (!object) {
        found.factory->destroy(created);
        fail_with("Object: " + found.factory->name() + " - the factory does not make stream objects.");
        return nullptr;
    }
    // Noted before reading, so references to it inside its own data resolve to it.
    note_identity(object, typeid(Object), identity);
    // The cast to void gives the address of the whole object, which note_count_owner compares
    // with; a base class pointer could differ from it.
    m_reading.push_back({dynamic_cast<const void*>(object), nullptr});
    try {
        object->read(*this);
        if (with_length) {
            const std::int64_t end = tell();
            // The data must end exactly where its length says: a start of 100 and a length of 20
            // require 120. Elsewhere, the next record would be read from the wrong place.
            if (end != start + length) {
                LogChannel::unnamed_error().entry()
                    << "Object: " << found.factory->name() << " - "
                    << (end > start + length ? "loaded more than must" : "loaded less than must") << std::endl;
                setstate(badbit | failbit);
            }
        }
    } catch (...) {
        // Has to come before end_reading, since it looks at the depth of the stack to recognise
        // the outermost object.
        note_failed();
        try {
            // Later references must not resolve to an object about to be destroyed. A failure to
            // forget is swallowed, so that the first exception goes on.
            table.forget_identity(identity);
        } catch (...) {
        }
        // A handle in its own data may have given it to a count block (a
        // reference to itself, or the stream's keeper of a handle read that
        // failed): then that block deletes it, and only it.
        if (PtrRefs* pinned = end_reading())
            pinned->release();
        else
            found.factory->destroy(created);
        throw;
    }
    if (!*this)
        note_failed();
    if (PtrRefs* pinned = end_reading()) {
        // Failed quietly: an object a count block owns is not the caller's.
        if (!*this) {
            pinned->release();
            return nullptr;
        }
        // Read whole: its handles own it; should none be left, the stream
        // keeps it for the caller.
        if (pinned->use_count <= 1)
            keep_with_stream(pinned);
        // Given back only after the stream took its own reference: a count of 1 goes to 2 and
        // returns to 1, never reaching 0 in between.
        pinned->release();
    }
    // An object that no count block owns is returned even when its reading failed quietly, so a
    // result that is not null does not prove the stream good.
    return object;
}

void IStream::note_count_owner(const void* object, PtrRefs* block)
{
    boost_registry().set_counted_by(object, block);
    for (Reading& reading : m_reading)
        if (reading.object == object && !reading.pinned) {
            // The extra reference keeps the object alive while its own read is still running, even
            // if the handle that took it goes away meanwhile.
            block->add_ref();
            reading.pinned = block;
        }
}

PtrRefs* IStream::end_reading()
{
    // The reference taken by note_count_owner passes to the caller, which must release it.
    PtrRefs* const pinned = m_reading.back().pinned;
    m_reading.pop_back();
    return pinned;
}

void IStream::keep_with_stream(PtrRefs* block)
{
    block->add_ref();
    try {
        // The shared pointer stands for one reference on the block; its deleter finds the block
        // again from the address of the use count.
        keep_alive_set().insert(std::shared_ptr<void>(&block->use_count, [](void* use) {
            PtrRefs::from_use_count(static_cast<std::int32_t*>(use))->release();
        }));
    } catch (...) {
        block->release();
        throw;
    }
}

bool IStream::skip_object()
{
    std::int32_t length = 0;
    if (!read_pod4(length))
        return false;
    std::string problem;
    // Without stored lengths nothing tells where the record ends, so it cannot be passed over.
    if (!(flags() & kDataLengths)) {
        problem = "Failed to skip object.";
    } else if (length == -1) {
        problem = "Data length is not available for skipping.";
    } else if (length < 0) {
        problem = "Negative data length (" + std::to_string(length) + ") while skipping data.";
    } else if (!holds(static_cast<std::uint64_t>(length))) {
        problem = "Data length (" + std::to_string(length) + ") goes beyond the end of the stream.";
    } else {
        const std::int64_t here = tell();
        if (here >= 0 && seek(here + length) == here + length)
            return true;
        problem = "Seek failed while skipping data.";
    }
    fail_with(problem);
    return false;
}

bool IStream::skip_failed_object()
{
    if (!m_outermost.failed)
        return false;
    // Taken out of the member, so a second call finds no failure and answers false.
    const Outermost failed = std::exchange(m_outermost, Outermost{});
    clear();
    // Objects noted inside it may be gone with it.
    for (const std::uint32_t identity : failed.noted)
        registry().forget_identity(identity);
    // The record's bytes are read again in full, which leaves the stream at the record's end and
    // gives the registry the data to relearn factory names from.
    std::string data(static_cast<std::size_t>(failed.end - failed.start), '\0');
    if (seek(failed.start) != failed.start || !read_bytes(data.data(), data.size()))
        return false;
    registry().relearn_factory_names(failed.factory_names, data);
    return true;
}

bool IStream::skip_shared_value()
{
    Registry::Reference found;
    std::uint32_t identity = 0;
    if (!registry().read_reference(*this, found, identity))
        return static_cast<bool>(*this);  // none, or one known: no value follows
    std::uint32_t size = 0;
    if (!read_pod4(size))
        return false;
    if (!holds(size)) {
        fail_with("Shared value of " + std::to_string(size) + " bytes does not fit the stream.");
        return false;
    }
    // Its identity stays unknown: nothing read after it may share a value let go.
    const std::int64_t here = tell();
    // The position reached is compared as well, since a buffer may refuse the move.
    if (here >= 0 && seek(here + size) == here + static_cast<std::int64_t>(size))
        return true;
    fail_with("Seek failed while skipping a shared value.");
    return false;
}

void* IStream::read_shared_value(const AbstractFactory* factory)
{
    Registry& table = registry();
    Registry::Reference found;
    found.factory = factory;
    std::uint32_t identity = 0;
    if (!table.read_reference(*this, found, identity)) {
        // Values read without a factory are noted under the kind void, so only another read
        // without one can share them.
        const std::type_info& expected = factory ? factory->value_kind() : typeid(void);
        return kind_matches(found.object, found.kind, expected, identity) ? found.object : nullptr;
    }
    if (!*this)
        return nullptr;

    std::uint32_t size = 0;
    if (!read_pod4(size))
        return nullptr;
    // The bytes go straight into the factory's storage, so there the size must match exactly;
    // without a factory it only has to fit the stream.
    if (found.factory ? size != found.factory->object_size() : !holds(size)) {
        fail_with("Shared value of " + std::to_string(size) + " bytes does not fit " +
                  (found.factory ? "its factory." : "the stream."));
        return nullptr;
    }
    void* storage = found.factory ? found.factory->create_obj() : Allocator::allocate(size);
    // The storage must go back to where it came from, the factory or the allocator.
    const auto give_back = [&] {
        if (found.factory)
            found.factory->destroy(storage);
        else
            Allocator::deallocate(storage);
    };
    try {
        if (!read_bytes(storage, size)) {
            give_back();
            return nullptr;
        }
        // Noted only after a whole read, so a value cut short leaves no identity that points to
        // freed storage.
        note_identity(storage, found.factory ? found.factory->value_kind() : typeid(void), identity);
    } catch (...) {
        give_back();  // a value cut short throws from the read
        throw;
    }
    return storage;
}

void read_string(IStream& stream, std::string& text)
{
    text.clear();
    std::uint32_t length = 0;
    // A length with all bits set is accepted as an empty string, not as a failure.
    if (!stream.read_pod4(length) || length == 0xFFFFFFFFu)
        return;
    if (!stream.holds(length)) {
        stream.setstate(Stream::failbit,
                        TextualErrorInfo(("String length " + std::to_string(length) +
                                          " goes beyond the end of the stream.")
                                             .c_str()));
        return;
    }
    // Read aside, so that a failure leaves the string empty.
    std::string read;
    // The string grows by one chunk per successful read: 2.5 MiB arrive as 1, 1 and 0.5 MiB. A
    // false length thus costs at most one chunk beyond the data present.
    while (read.size() < length && stream) {
        const std::size_t done = read.size();
        const std::size_t part = std::min<std::size_t>(length - done, kStringChunk);
        read.resize(done + part);
        stream.read_bytes(read.data() + done, part);
    }
    if (stream)
        text = std::move(read);
}

void read_wstring(IStream& stream, std::wstring& text)
{
    text.clear();
    std::uint32_t count = 0;
    if (!stream.read_pod4(count) || count == 0xFFFFFFFFu)
        return;
    // The count is in units of two bytes and is widened before doubling, so it cannot wrap.
    if (!stream.holds(std::uint64_t{count} * 2)) {
        stream.setstate(Stream::failbit,
                        TextualErrorInfo(("Wide string length " + std::to_string(count) +
                                          " goes beyond the end of the stream.")
                                             .c_str()));
        return;
    }
    std::u16string units;
    while (units.size() < count && stream) {
        const std::size_t done = units.size();
        // Half a chunk in units is a full chunk in bytes: 600000 units arrive as 524288 and then
        // 75712.
        const std::size_t part = std::min<std::size_t>(count - done, kStringChunk / 2);
        units.resize(done + part);
        stream.read_bytes(units.data() + done, part * 2);
    }
    // Converted only once all units are there, so a failure leaves the text empty and never cuts a
    // surrogate pair between chunks.
    if (stream)
        text = platform::utf16_to_wide(units);
}

} // namespace vantr::io
