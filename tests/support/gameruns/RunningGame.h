#pragma once

#include <chrono>
#include <string>
#include <thread>

#include <sys/types.h>

namespace maintest {

// A game started by a shell command (its output sent where the command
// says), running beside the test until it ends or is ended.
class RunningGame
{
public:
    explicit RunningGame(const std::string& command);
    // Kills what still runs.
    ~RunningGame();
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    // Whether it still runs.
    bool running() const;
    // Asks it to end, as the desktop does at a log-out, and waits for that;
    // whether it ended.
    bool end();

    // Waits until `done` or the game ended, within a wide bound a loaded
    // machine stays far below; whether `done` came.
    template <class Done>
    bool wait_for(Done done) const
    {
        for (int tries = 0; tries < 6000; ++tries) {
            if (done())
                return true;
            if (!running())
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

private:
    mutable pid_t m_pid = -1;
};

} // namespace maintest
