/*
 * Launches a program through posix_spawnp and leaves a detached thread waiting for it, so that it
 * does not linger as a zombie.
 */
#include "platform/system/SpawnProcess.h"

#include <spawn.h>
#include <unistd.h>
#include <sys/wait.h>

#include <cerrno>
#include <thread>

namespace platform {

bool spawn_detached(const std::string& program, const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    // Two extra slots hold the program name and the closing null.
    argv.reserve(arguments.size() + 2);
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    pid_t child = 0;
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    // Nobody waits for the program, so a thread of its own collects it.
    std::thread([child] {
        int status = 0;
        // Only an interrupted wait is repeated; any other error ends the thread.
        while (waitpid(child, &status, 0) < 0 && errno == EINTR)
        {
        }
    }).detach();
    return true;
}

} // namespace platform
