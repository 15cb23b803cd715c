#pragma once

#include <cstdint>
#include <string>
#include <thread>

namespace fuzzsupport {

// A listener on 127.0.0.1 that answers one connection with given bytes:
// it reads the request up to the end of its headers, sends the answer
// whole and closes. Made once per process; each input serves one answer.
class LoopbackAnswer
{
public:
    LoopbackAnswer();
    ~LoopbackAnswer();
    LoopbackAnswer(const LoopbackAnswer&) = delete;
    LoopbackAnswer& operator=(const LoopbackAnswer&) = delete;

    // "127.0.0.1:<port>".
    std::string Address() const;
    // Serves `answer` to the next connection, on a thread of its own.
    void Serve(std::string answer);
    // Waits until that connection has been served, or given up.
    void Finish();

private:
    void ServeOne(const std::string& answer);

    int m_listener = -1;
    uint16_t m_port = 0;
    std::thread m_thread;
};

} // namespace fuzzsupport
