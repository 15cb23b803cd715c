#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// An IPv4 address in host byte order.
using Ipv4Address = uint32_t;

// A dotted address ("127.0.0.1"); none for anything else.
std::optional<Ipv4Address> parse_dotted_address(std::string_view text);
// The host's first IPv4 address: a dotted address as it stands, else a name
// lookup (which blocks until the resolver answers). None when it has none.
std::optional<Ipv4Address> resolve_host(std::string_view host);

// A non-blocking TCP socket. Sending never raises SIGPIPE: a closed peer is
// reported as a failed send.
class TcpSocket
{
public:
    enum class ConnectResult { Connected, InProgress, Failed };
    enum class WaitResult { Ready, TimedOut, Failed };

    // Creates the socket; valid() tells whether that worked.
    TcpSocket();
    ~TcpSocket();
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    bool valid() const { return m_fd >= 0; }

    // Starts connecting; InProgress means: wait until writable.
    ConnectResult connect(Ipv4Address address, uint16_t port);
    // Waits at most `timeout_ms` for the socket to become readable (when
    // asked) or writable (when asked). Failed when the wait itself fails or
    // the socket reports an error (a refused connection among them); a
    // connection closed by the peer counts as readable.
    WaitResult wait(bool readable, bool writable, int timeout_ms);
    // Bytes taken, or a value below 1 on failure.
    long send(std::string_view bytes);
    // Bytes received; 0 when the peer closed; below 0 on failure.
    long receive(char* buffer, std::size_t capacity);

private:
    int m_fd = -1;
};

} // namespace platform
