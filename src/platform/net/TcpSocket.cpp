/*
 * Wraps a non-blocking IPv4 TCP socket, with helpers that turn text into addresses in host byte
 * order. A connect usually only begins; the caller then waits for the socket to become ready
 * before sending or receiving.
 */
#include "platform/net/TcpSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

std::optional<Ipv4Address> parse_dotted_address(std::string_view text)
{
    // A string_view need not end in a null, which inet_pton requires, hence the copy.
    const std::string copy(text);
    in_addr parsed{};
    if (copy.empty() || ::inet_pton(AF_INET, copy.c_str(), &parsed) != 1)
        return std::nullopt;
    return ntohl(parsed.s_addr);
}

std::optional<Ipv4Address> resolve_host(std::string_view host)
{
    if (const auto dotted = parse_dotted_address(host))
        return dotted;
    const std::string name(host);
    if (name.empty())
        return std::nullopt;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0 || found == nullptr)
        return std::nullopt;
    // The hints ask for IPv4 only, which makes this cast valid. The first result is used, copied
    // out before the list is freed.
    const auto* address = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    const Ipv4Address first = ntohl(address->sin_addr.s_addr);
    ::freeaddrinfo(found);
    return first;
}

TcpSocket::TcpSocket()
    : m_fd(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP))
{
}

TcpSocket::~TcpSocket()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

TcpSocket::ConnectResult TcpSocket::connect(Ipv4Address address, uint16_t port)
{
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(port);
    target.sin_addr.s_addr = htonl(address);
    if (::connect(m_fd, reinterpret_cast<const sockaddr*>(&target), sizeof target) == 0)
        return ConnectResult::Connected;
    // An interrupted connect continues in the background, so it counts as in progress too.
    return errno == EINPROGRESS || errno == EINTR ? ConnectResult::InProgress : ConnectResult::Failed;
}

TcpSocket::WaitResult TcpSocket::wait(bool readable, bool writable, int timeout_ms)
{
    pollfd watched{};
    watched.fd = m_fd;
    watched.events = static_cast<short>((readable ? POLLIN : 0) | (writable ? POLLOUT : 0));
    const int ready = ::poll(&watched, 1, timeout_ms);
    // A signal is reported as a time-out, so a wait may end before timeout_ms.
    if (ready < 0)
        return errno == EINTR ? WaitResult::TimedOut : WaitResult::Failed;
    if (ready == 0)
        return WaitResult::TimedOut;
    if (watched.revents & (POLLERR | POLLNVAL))
        return WaitResult::Failed;
    // A hang-up counts as readable, so that the caller can still receive remaining bytes and then
    // see the end.
    if ((readable && (watched.revents & (POLLIN | POLLHUP))) || (writable && (watched.revents & POLLOUT)))
        return WaitResult::Ready;
    return WaitResult::Failed;  // hung up while only writing was asked
}

long TcpSocket::send(std::string_view bytes)
{
    // MSG_NOSIGNAL turns a closed connection into an error return instead of SIGPIPE. Fewer bytes
    // than given may be sent.
    return static_cast<long>(::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL));
}

long TcpSocket::receive(char* buffer, std::size_t capacity)
{
    // 0 means the peer has closed; -1 also covers having nothing to read yet.
    return static_cast<long>(::recv(m_fd, buffer, capacity, 0));
}

} // namespace platform
