/*
 * Checks a socket wrapper against a real listener on the loopback address, together with address
 * parsing and command line quoting. The listener takes a free port, the tested socket connects to
 * it, and the accepted descriptor plays the far end through plain system calls. Connecting may
 * finish later, so the tests wait for writability before they judge the connection.
 */
#include "platform/system/ProcessCommandLine.h"
#include "platform/net/TcpSocket.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using platform::TcpSocket;

TEST(TcpSocket, DottedAddressesAndLocalNames)
{
    EXPECT_EQ(platform::parse_dotted_address("127.0.0.1"), 0x7F000001u);
    // The first number lands in the top byte: 10, 1, 2, 255 become 0A, 01, 02, FF.
    EXPECT_EQ(platform::parse_dotted_address("10.1.2.255"), 0x0A0102FFu);
    for (const char* text : {"", "1.2.3", "256.1.1.1", "localhost", "1.2.3.4 "})
        EXPECT_FALSE(platform::parse_dotted_address(text)) << text;
    EXPECT_EQ(platform::resolve_host("127.0.0.1"), 0x7F000001u);
    EXPECT_EQ(platform::resolve_host("localhost"), 0x7F000001u);
    EXPECT_FALSE(platform::resolve_host(""));
}

// A listening socket on 127.0.0.1 and its port.
struct Listener
{
    Listener()
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The zeroed address leaves the port at 0, so the system picks a free one; getsockname
        // then tells which.
        EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(::listen(fd, 1), 0);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
    }
    ~Listener() { ::close(fd); }

    // Initialised before the constructor body runs, which binds it.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    uint16_t port = 0;
};

TEST(TcpSocket, ConnectsSendsAndReceivesOnLoopback)
{
    Listener listener;
    TcpSocket socket;
    ASSERT_TRUE(socket.valid());
    // Connected and still in progress are both fine here; the wait below settles it.
    ASSERT_NE(socket.connect(0x7F000001, listener.port), TcpSocket::ConnectResult::Failed);
    EXPECT_EQ(socket.wait(false, true, 2000), TcpSocket::WaitResult::Ready);
    const int peer = ::accept(listener.fd, nullptr, nullptr);
    ASSERT_GE(peer, 0);

    EXPECT_EQ(socket.send("ping"), 4);
    char bytes[8] = {};
    EXPECT_EQ(::recv(peer, bytes, sizeof bytes, 0), 4);
    // The peer has sent nothing yet, so this wait must run out.
    EXPECT_EQ(socket.wait(true, false, 10), TcpSocket::WaitResult::TimedOut);
    ::send(peer, "pong", 4, 0);
    EXPECT_EQ(socket.wait(true, false, 2000), TcpSocket::WaitResult::Ready);
    EXPECT_EQ(socket.receive(bytes, sizeof bytes), 4);
    EXPECT_EQ(std::string(bytes, 4), "pong");

    // A closed peer reads as readable with nothing left; sending then fails without a signal.
    ::close(peer);
    EXPECT_EQ(socket.wait(true, false, 2000), TcpSocket::WaitResult::Ready);
    EXPECT_EQ(socket.receive(bytes, sizeof bytes), 0);
    long sent = 1;
    // The first sends may still succeed until the peer's reset arrives, so it tries up to 100
    // times.
    for (int i = 0; i < 100 && sent > 0; ++i)
        sent = socket.send("after close");
    EXPECT_LT(sent, 1);
}

TEST(TcpSocket, RefusedConnectionIsAFailedWait)
{
    uint16_t port = 0;
    {
        // Leaving this scope closes the listener, so nobody listens on the port that was noted.
        Listener closed;
        port = closed.port;
    }
    TcpSocket socket;
    const auto connected = socket.connect(0x7F000001, port);
    if (connected == TcpSocket::ConnectResult::InProgress)
        EXPECT_EQ(socket.wait(false, true, 2000), TcpSocket::WaitResult::Failed);
    else
        EXPECT_EQ(connected, TcpSocket::ConnectResult::Failed);
}

TEST(ProcessCommandLine, ArgumentsWithBlanksAreQuoted)
{
    // Blanks, tabs and empty arguments get quotes; an empty one would otherwise vanish from the
    // line.
    EXPECT_EQ(platform::join_command_line({"/opt/my game/run", "-play", "", "a\tb", "-demofile=x.dmo"}),
              "\"/opt/my game/run\" -play \"\" \"a\tb\" -demofile=x.dmo");
    EXPECT_EQ(platform::join_command_line({"game"}), "game");
}

} // namespace
