#pragma once

#include "vantr/Stream.h"

#include <bit>
#include <cstddef>
#include <cstring>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace vantr {
class AbstractFactory;
class PtrRefs;
}

namespace vantr::io {

class Object;
class Registry1;

static_assert(std::endian::native == std::endian::little, "object streams keep little-endian memory images");

// An input object stream. Reads follow one rule: a stream whose state has
// any bit but soft reads nothing more and fails again.
class IStream : public virtual Stream
{
public:
    // Unbound: no buffer until init.
    IStream();
    // Bound to a plain buffer such as a memory buffer; reads no header.
    explicit IStream(std::streambuf* buffer, Registry* registry = nullptr);
    ~IStream() override;

    // Binds a file-backed buffer.
    void init(StreamBufEx* buffer, Registry* registry = nullptr);

    // Reads exactly n bytes; fewer set short and fail.
    IStream& read_bytes(void* destination, std::size_t n);
    // Reads up to n bytes; answers how many were read.
    std::size_t read_some(void* destination, std::size_t n);

    template <class T>
    IStream& read_pod1(T& value)
    {
        static_assert(sizeof(T) == 1 && std::is_trivially_copyable_v<T>);
        unsigned char byte = 0;
        if (read_checked(&byte, 1)) {
            if constexpr (std::is_same_v<T, bool>)
                value = byte != 0;
            else
                std::memcpy(&value, &byte, 1);
        }
        return *this;
    }
    template <class T>
    IStream& read_pod4(T& value)
    {
        static_assert(sizeof(T) == 4 && std::is_trivially_copyable_v<T>);
        read_checked(&value, 4);
        return *this;
    }
    template <class T>
    IStream& read_pod8(T& value)
    {
        static_assert(sizeof(T) == 8 && std::is_trivially_copyable_v<T>);
        read_checked(&value, 8);
        return *this;
    }

    // Reads a 32-bit element count and checks that the stream still holds
    // `element_size` bytes for each element; fails the stream otherwise.
    bool read_count(std::uint32_t& count, std::size_t element_size);
    // Whether the stream still holds `bytes` bytes after the read position;
    // true when the buffer cannot tell.
    bool holds(std::uint64_t bytes);

    // The read position, or -1 when unknown or the stream has failed.
    std::int64_t tell();
    // Moves the read position; the new position, or -1.
    std::int64_t seek(std::int64_t position);

    // Reads the stream header; a stream without one is read from its first
    // byte in the legacy layout.
    void read_header();

    // An object record: the object (new, shared or none). With a factory
    // given, that factory creates it whatever the record names.
    Object* read_object(const AbstractFactory* factory = nullptr);
    // A shared raw value record: the address of the value (new, shared or none).
    void* read_shared_value(const AbstractFactory* factory = nullptr);

    // Goes on past the last outermost object whose reading failed inside
    // its data (a damaged record of a list), to where its data length ends
    // it: the stream is good again, no identity noted inside it is known any
    // longer, and the factory names its data introduced are known as the
    // writer numbered them, so that the records after it read as written.
    // False when its end is not known (a failure before its data, a stream
    // without data lengths) or cannot be reached.
    bool skip_failed_object();
    // Reads a shared value record past it, keeping nothing of it: the count
    // record after an object skipped that way. False when it cannot be read.
    bool skip_shared_value();

    // Objects nested deeper than this inside one another's data fail the
    // stream, so that a damaged stream cannot exhaust the call stack.
    static constexpr std::size_t kMaxNesting = 1000;

    // Records that a count block of a handle read from this stream owns the
    // object (its complete address). An object whose data is still being
    // read holds one use of that block until its reading ends, so that
    // handles let go while a damaged stream unwinds cannot delete it under
    // its reader.
    void note_count_owner(const void* object, PtrRefs* block);
    // Keeps one use of a count block for as long as the stream's tables.
    void keep_with_stream(PtrRefs* block);

protected:
    // Forgets the identities and factories and the legacy layout.
    void reset_input();

private:
    // Reads under the sticky-state rule; true when all n bytes came.
    bool read_checked(void* destination, std::size_t n);
    bool skip_object();
    // Ends the reading of the innermost object; answers the count block
    // pinned for it, whose use the caller now holds.
    PtrRefs* end_reading();
    // Fails the stream with a text that says what is wrong with its data.
    void fail_with(const std::string& text);
    bool kind_matches(const void* object, const std::type_info* kind, const std::type_info& expected,
                      std::uint32_t identity);

    // An object whose data is being read, and the count block pinned for it.
    struct Reading
    {
        const void* object;
        PtrRefs* pinned;
    };

    // The outermost object whose data is read, or failed last: where its
    // data lies, the factory names read before it, and the identities
    // noted inside it.
    struct Outermost
    {
        std::int64_t start = kUnknownPosition;
        std::int64_t end = kUnknownPosition;
        std::size_t factory_names = 0;
        std::vector<std::uint32_t> noted;
        bool failed = false;
    };
    // Notes the identity in the registry, and as the outermost object's.
    void note_identity(void* object, const std::type_info& kind, std::uint32_t identity);

    std::unique_ptr<Registry1> m_legacy;
    std::int64_t m_known_end = kUnknownPosition;
    std::vector<Reading> m_reading;  // innermost last
    Outermost m_outermost;
};

// A string: 32-bit length and the bytes; -1 stands for an empty string.
void read_string(IStream& stream, std::string& text);
// A wide string: 32-bit count and that many 16-bit units.
void read_wstring(IStream& stream, std::wstring& text);

} // namespace vantr::io
