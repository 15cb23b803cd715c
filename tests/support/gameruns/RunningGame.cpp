/*
 * Starts a command as a child process and tracks it by its pid, which turns -1 once the child was
 * waited for.
 */
#include "RunningGame.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace maintest {

RunningGame::RunningGame(const std::string& command)
{
    // exec puts the command in the shell's place, so m_pid is the game's own and signals reach it.
    const std::string exec = "exec " + command;
    m_pid = ::fork();
    if (m_pid == 0) {
        ::execl("/bin/sh", "sh", "-c", exec.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
}

RunningGame::~RunningGame()
{
    // kill with -1 would signal every process this user may signal.
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
}

bool RunningGame::running() const
{
    if (m_pid > 0 && ::waitpid(m_pid, nullptr, WNOHANG) != 0)
        m_pid = -1; // ended, and waited for
    return m_pid > 0;
}

bool RunningGame::end()
{
    if (m_pid > 0)
        ::kill(m_pid, SIGTERM);
    wait_for([] { return false; }); // until it ended, within the bound
    return !running();
}

} // namespace maintest
