/*
 * Serves canned bytes over a local TCP socket, one connection per Serve call, on a worker thread.
 * The listener stays open between answers, and Finish joins the worker, so at most one thread uses
 * the listener at a time.
 */
#include "support/LoopbackAnswer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace fuzzsupport {

namespace {

// Every wait is bounded, so a transfer that never connects cannot hang the run.
constexpr int kWaitMs = 2000;

bool Ready(int fd, short events)
{
    pollfd entry{fd, events, 0};
    // A timeout gives 0 and an error -1, so both count as not ready; a hang-up or socket error
    // counts as ready and shows up in the call that follows.
    return ::poll(&entry, 1, kWaitMs) == 1;
}

} // namespace

LoopbackAnswer::LoopbackAnswer()
{
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    // The port stays 0, so the system picks a free one, which getsockname then reports.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_listener, 4) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("cannot listen on 127.0.0.1");
    m_port = ntohs(address.sin_port);
}

LoopbackAnswer::~LoopbackAnswer()
{
    // The worker uses the listener, so it is joined before the close.
    Finish();
    ::close(m_listener);
}

std::string LoopbackAnswer::Address() const
{
    return "127.0.0.1:" + std::to_string(m_port);
}

void LoopbackAnswer::Serve(std::string answer)
{
    // Assigning to a thread that is still joinable would terminate the process.
    Finish();
    m_thread = std::thread([this, answer = std::move(answer)] { ServeOne(answer); });
}

void LoopbackAnswer::Finish()
{
    if (m_thread.joinable())
        m_thread.join();
}

void LoopbackAnswer::ServeOne(const std::string& answer)
{
    if (!Ready(m_listener, POLLIN))
        return;
    const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0)
        return;
    std::string request;
    char buffer[1024];
    // The whole text is searched each time, since the blank line ending the headers may be split
    // between two reads.
    while (request.find("\r\n\r\n") == std::string::npos && Ready(connection, POLLIN)) {
        const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0)
            break;
        request.append(buffer, size_t(got));
    }
    for (size_t sent = 0; sent < answer.size() && Ready(connection, POLLOUT);) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE
        // that would end the process.
        const ssize_t put = ::send(connection, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
        if (put <= 0)
            break;
        // A send may take only part: if 3000 of 5000 bytes go, the next starts at 3000 with 2000
        // left.
        sent += size_t(put);
    }
    ::shutdown(connection, SHUT_WR);
    // Until the client closes too, so that it reads everything sent.
    while (Ready(connection, POLLIN) && ::recv(connection, buffer, sizeof buffer, 0) > 0) {
    }
    ::close(connection);
}

} // namespace fuzzsupport
