/*
 * Runs the scripted exchanges on a thread started by the constructor: accept, read one request,
 * send the pieces, close. One deadline covers all connections, and waits are cut into short polls
 * so that a stop request is noticed soon. The request text and the count are shared with the
 * test's thread without a lock, so they are read only after a join.
 */
#include "LoopbackServer.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstdlib>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace apptest {

namespace {

// The longest time a stop request can go unnoticed in a single poll.
constexpr int kWaitSliceMs = 50;
constexpr auto kMaxExchange = std::chrono::seconds(10);

int listen_on_loopback(uint16_t& port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        throw std::runtime_error("socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port is left 0 in the bind, so the system picks a free one; getsockname then tells
    // which.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 4) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        throw std::runtime_error("listen");
    }
    port = ntohs(address.sin_port);
    return fd;
}

// Whether the request is whole: the headers ended and, with a length, the body arrived.
bool request_complete(const std::string& request)
{
    const std::size_t end = request.find("\r\n\r\n");
    if (end == std::string::npos)
        return false;
    const std::size_t length = request.find("Content-Length: ");
    if (length == std::string::npos || length > end)
        return true;
    // 16 is the length of "Content-Length: ". With a length of 5 and "hel" after the blank line, 3
    // >= 5 is false and reading goes on.
    const auto body = std::strtoul(request.c_str() + length + 16, nullptr, 10);
    return request.size() - (end + 4) >= body;
}

} // namespace

LoopbackServer::LoopbackServer(std::vector<std::string> replyPieces, int connections)
    : m_listener(listen_on_loopback(m_port))
    , m_pieces(std::move(replyPieces))
    , m_connections(connections)
    , m_thread([this] { serve(); })
{
}

LoopbackServer::~LoopbackServer()
{
    // Ends a wait still in progress; a joinable thread must be joined before it is destroyed.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    ::close(m_listener);
}

std::string LoopbackServer::address() const
{
    return "127.0.0.1:" + std::to_string(m_port);
}

std::string LoopbackServer::request()
{
    // Does not set m_stop, so an exchange under way runs to its end.
    if (m_thread.joinable())
        m_thread.join();
    return m_request;
}

int LoopbackServer::stop_and_count()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    return m_served;
}

void LoopbackServer::serve()
{
    const auto deadline = std::chrono::steady_clock::now() + kMaxExchange;
    for (int i = 0; i < m_connections && serve_one(deadline); ++i)
        ++m_served;
}

bool LoopbackServer::serve_one(std::chrono::steady_clock::time_point deadline)
{
    auto wait_for = [&](int fd, short events) {
        while (!m_stop && std::chrono::steady_clock::now() < deadline) {
            pollfd watched{fd, events, 0};
            if (::poll(&watched, 1, kWaitSliceMs) > 0)
                return true;
        }
        return false;
    };
    if (!wait_for(m_listener, POLLIN))
        return false;
    const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0)
        return false;
    m_request.clear();
    char bytes[4096];
    while (!request_complete(m_request) && wait_for(connection, POLLIN)) {
        const ssize_t got = ::recv(connection, bytes, sizeof bytes, 0);
        if (got <= 0)
            break;
        m_request.append(bytes, static_cast<std::size_t>(got));
    }
    // With no events asked for, poll can report only an error or hang-up.
    if (m_pieces.empty())
        wait_for(connection, 0);  // hold the connection, silent, until stopped
    for (const std::string& piece : m_pieces) {
        ::send(connection, piece.data(), piece.size(), MSG_NOSIGNAL);
        ::usleep(20 * 1000);
    }
    ::close(connection);
    return true;
}

// Takes a port from the system by listening on it, then closes the listener at once, so that
// connections to it are refused.
uint16_t closed_loopback_port()
{
    uint16_t port = 0;
    ::close(listen_on_loopback(port));
    return port;
}

} // namespace apptest
