#pragma once

#include <cstdint>
#include <iosfwd>

namespace vantr::io {
class IStream;
class OStream;
}

namespace vantr::lumora {

// A window message as the shell queues it for the screens until the next
// game tick: the message number and its two parameters, 32 bits each as the
// window system packs them.
struct WindowMessage
{
    std::uint32_t message = 0;
    std::uint32_t wparam = 0;
    std::int32_t lparam = 0;

    friend bool operator==(const WindowMessage&, const WindowMessage&) = default;
};

// "{ message = 513, wparam = 1, lparam = 6553700 }", for logs.
std::ostream& operator<<(std::ostream& out, const WindowMessage& message);

// In object streams: the three fields as 4-byte little-endian values, in order.
void write(io::OStream& stream, const WindowMessage& message);
void read(io::IStream& stream, WindowMessage& message);

} // namespace vantr::lumora
