#pragma once

#include "vantr/AbstractFactory.h"
#include "vantr/Stream.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace vantr::io {

class Object;

// An output object stream. Writes follow one rule: a stream whose state has
// any bit but soft writes nothing more, so a writer may test it once at the end.
class OStream : public virtual Stream
{
public:
    // Unbound: no buffer until init.
    OStream();
    // Bound to a plain buffer such as a memory buffer; writes no header.
    explicit OStream(std::streambuf* buffer, Registry* registry = nullptr);
    ~OStream() override;

    // Binds a file-backed buffer.
    void init(StreamBufEx* buffer, Registry* registry = nullptr);

    // Writes n bytes; true when all were written.
    bool write_bytes(const void* source, std::size_t n);

    template <class T>
    OStream& write_pod1(T value)
    {
        static_assert(sizeof(T) == 1 && std::is_trivially_copyable_v<T>);
        write_checked(&value, 1);
        return *this;
    }
    template <class T>
    OStream& write_pod4(T value)
    {
        return write_pod4_ref(value);
    }
    template <class T>
    OStream& write_pod4_ref(const T& value)
    {
        static_assert(sizeof(T) == 4 && std::is_trivially_copyable_v<T>);
        write_checked(&value, 4);
        return *this;
    }
    template <class T>
    OStream& write_pod8(const T& value)
    {
        static_assert(sizeof(T) == 8 && std::is_trivially_copyable_v<T>);
        write_checked(&value, 8);
        return *this;
    }

    // A 32-bit count n, then n bytes (only while the stream is good).
    static void write_counted(OStream& stream, const void* bytes, std::size_t n);
    // A 32-bit count n, then n 16-bit units.
    static void write_wcounted(OStream& stream, const char16_t* units, std::size_t n);

    // The write position, or -1 when unknown or the stream has failed.
    std::int64_t tell();
    // Moves the write position; the new position, or -1.
    std::int64_t seek(std::int64_t position);

    // The header: "vantr::io::Stream" and the flags word.
    void write_header();

    // An object record; `type_name` is the name its factory is registered under.
    void write_object(const Object* object, const std::string& type_name, bool unshared = false);
    // A shared raw value record of `size` bytes at `address`.
    void write_shared_value(const void* address, std::uint32_t size, const std::string& type_name,
                            bool unshared = false);

private:
    // Writes under the sticky-state rule.
    void write_checked(const void* source, std::size_t n);
    void trace(std::string_view text);
};

// Writes an object record for `object` under the type name of its dynamic
// class (of T when it is null).
template <class T>
void write_object(OStream& stream, const T* object)
{
    const std::type_info& type = object ? typeid(*object) : typeid(T);
    stream.write_object(object, AbstractFactory::type_name(type));
}

// A string: 32-bit length and the bytes.
void write_string(OStream& stream, std::string_view text);
// A wide string: 32-bit count and that many 16-bit units.
void write_wstring(OStream& stream, std::wstring_view text);

} // namespace vantr::io
