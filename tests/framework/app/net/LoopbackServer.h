#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace apptest {

// An HTTP server on 127.0.0.1 for the transfer tests. It takes `connections`
// connections one after the other; on each it reads the request (headers
// and, with a "Content-Length", the body), then sends the reply pieces with
// a short pause between them and closes. A server without pieces never
// answers: it holds the connection until it is destroyed. Every wait is
// bounded.
class LoopbackServer
{
public:
    explicit LoopbackServer(std::vector<std::string> replyPieces, int connections = 1);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    uint16_t port() const { return m_port; }
    // "127.0.0.1:<port>".
    std::string address() const;
    // The last request as it arrived; waits for the exchanges to end.
    std::string request();
    // Stops waiting for further connections; how many were served.
    int stop_and_count();

private:
    void serve();
    bool serve_one(std::chrono::steady_clock::time_point deadline);

    uint16_t m_port = 0;  // before the listener, which sets it
    int m_listener = -1;
    std::vector<std::string> m_pieces;
    int m_connections;
    int m_served = 0;
    std::string m_request;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// A port on 127.0.0.1 on which nothing listens.
uint16_t closed_loopback_port();

} // namespace apptest
