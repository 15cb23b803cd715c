#include "support/XvfbChild.h"

#include "support/OnPath.h"
#include "support/TempDir.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace testsupport {

namespace {

// This test program's own path.
std::string self_path()
{
    return std::filesystem::read_symlink("/proc/self/exe").string();
}

// A program run beside the child with its output appended to `log` and the
// variables of `extra` ("NAME=value") added to this process's environment;
// ended with the object.
class Helper
{
public:
    Helper(std::vector<std::string> args, const std::string& log, std::vector<std::string> extra = {})
    {
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (std::string& variable : extra)
            envp.push_back(variable.data());
        for (char** variable = environ; *variable != nullptr; ++variable)
            envp.push_back(*variable);
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        if (posix_spawnp(&m_pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }

    ~Helper()
    {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGTERM);
        int status = 0;
        waitpid(m_pid, &status, 0);
    }

    Helper(const Helper&) = delete;
    Helper& operator=(const Helper&) = delete;

    bool started() const { return m_pid > 0; }

private:
    pid_t m_pid = -1;
};

// A virtual X server of its own, ended with the object.
class VirtualDisplay
{
public:
    VirtualDisplay(int width, int height, const std::string& log)
    {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0)
            return;
        // The server writes its display number to this end once it listens:
        // a copy that, unlike the pipe's own ends, the server keeps.
        const int write_end = fcntl(ends[1], F_DUPFD, 3);
        close(ends[1]);
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        m_server.emplace(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(write_end), "-screen", "0",
                                                  screen, "-nolisten", "tcp", "-noreset"},
                         log);
        close(write_end);
        std::string number;
        char c = 0;
        while (read(ends[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(ends[0]);
        if (m_server->started() && !number.empty())
            m_name = ":" + number;
    }

    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":N", or empty when the server did not come up.
    const std::string& name() const { return m_name; }

private:
    std::optional<Helper> m_server;
    std::string m_name;
};

// Whether the file appeared within a minute: the window manager's start
// takes its own time, by the clock, on a busy machine too.
bool appeared(const std::string& file)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!std::filesystem::exists(file)) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

} // namespace

XvfbChildResult run_under_xvfb(const std::string& variable, const std::string& filter, const XvfbScreen& screen)
{
    XvfbChildResult result;
    result.xvfb_found = on_path("Xvfb") && (!screen.window_manager || on_path("openbox"));
    if (!result.xvfb_found)
        return result;
    TempDir folder;
    const std::string marker = folder.file("reached");
    const std::string log = folder.file("output.txt");
    const std::string home = folder.path().string();
    {
        VirtualDisplay display(screen.width, screen.height, log);
        if (display.name().empty()) {
            result.output = "Xvfb did not start:\n" + read_file(log);
            return result;
        }
        // The window manager with its own defaults (no user's settings), which
        // says when it manages the screen by the command it runs then.
        std::optional<Helper> window_manager;
        if (screen.window_manager) {
            const std::string ready = folder.file("managed");
            window_manager.emplace(
                std::vector<std::string>{"openbox", "--sm-disable", "--startup", "touch '" + ready + "'"}, log,
                std::vector<std::string>{"DISPLAY=" + display.name(), "HOME=" + home,
                                         "XDG_CONFIG_HOME=" + home + "/wm-config"});
            if (!window_manager->started() || !appeared(ready)) {
                result.output = "openbox did not start:\n" + read_file(log);
                return result;
            }
        }
        // The child keeps its user files in the run's own folders.
        const std::string command = variable + "='" + marker + "' DISPLAY=" + display.name() + " XDG_DATA_HOME='" +
                                    home + "/data' XDG_CONFIG_HOME='" + home + "/config' XDG_CACHE_HOME='" + home +
                                    "/cache'" +
                                    " XAUTHORITY= ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" SDL_VIDEODRIVER=x11 '" + self_path() +
                                    "' --gtest_filter=" + filter + " >> '" + log + "' 2>&1";
        result.status = std::system(command.c_str());
    }
    result.started = std::filesystem::exists(marker);
    result.output = read_file(log);
    return result;
}

} // namespace testsupport
