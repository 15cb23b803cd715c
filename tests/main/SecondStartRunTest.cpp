// The game started a second time while it runs: the second start tells so
// and ends without reading or writing any of the player's files, which the
// running game holds.

#include "GameCopy.h"
#include "RecordedRun.h"

#include "core/Profile.h"
#include "core/Profiles.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using maintest::GameCopy;

namespace {

// The bytes of every file below `folder`, by their path below it.
std::map<std::string, std::string> files_below(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[entry.path().lexically_relative(folder).string()] = testsupport::read_file(entry.path());
    return files;
}

// The copy's game started without input, running until it is ended.
class RunningGame
{
public:
    RunningGame(const GameCopy& copy, const std::string& output)
    {
        const std::string command = "exec env " + copy.environment() + "'" + copy.file("game") + "' > '" + output + "' 2>&1";
        m_pid = ::fork();
        if (m_pid == 0) {
            ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    ~RunningGame()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    // Whether it still runs.
    bool running() const
    {
        if (m_pid > 0 && ::waitpid(m_pid, nullptr, WNOHANG) != 0)
            m_pid = -1; // ended, and waited for
        return m_pid > 0;
    }

private:
    mutable pid_t m_pid = -1;
};

// Waits until `done` or the game ended, within a wide bound a loaded
// machine stays far below; whether `done` came.
template <class Done>
bool wait_for(const RunningGame& game, Done done)
{
    for (int tries = 0; tries < 6000; ++tries) {
        if (done())
            return true;
        if (!game.running())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

} // namespace

TEST(SecondStartRun, ASecondStartWhileTheGameRunsTellsSoAndTouchesNoneOfThePlayersFiles)
{
    GameCopy copy;
    const fs::path player = copy.user_data(maintest::player_folder_below_app_data());
    const fs::path profiles = player / "saves" / "profiles.dat";
    fs::create_directories(profiles.parent_path());
    {
        vantr::game::core::Profiles list;
        list.load(profiles.string().c_str());
        list.add(std::make_shared<vantr::game::core::Profile>("Ann"));
    } // saved here
    const testsupport::TempDir outputs;
    const RunningGame first(copy, outputs.file("first.txt"));
    // Once its resources are loaded, the first start waits for the player.
    ASSERT_TRUE(wait_for(first, [&] {
        return testsupport::read_file(copy.file("game.log")).find("LoadingScreen::time_total") != std::string::npos;
    })) << testsupport::read_file(outputs.file("first.txt"));

    // The list damaged under the running game, which read it whole.
    const std::string whole = testsupport::read_file(profiles);
    testsupport::write_file(profiles, whole.substr(0, whole.size() - 3));
    const std::map<std::string, std::string> before = files_below(player);
    ASSERT_TRUE(before.count("config/config_user.cfg.xml")) << "the first start wrote its settings";

    EXPECT_EQ(copy.run(""), 0);
    EXPECT_NE(testsupport::read_file(copy.output()).find(" is already running: its window is brought to the front."),
              std::string::npos)
        << testsupport::read_file(copy.output());
    EXPECT_TRUE(first.running()) << "the first start goes on";
    const std::map<std::string, std::string> after = files_below(player);
    EXPECT_EQ(after.size(), before.size()) << "no file added (no copy of the damaged list)";
    for (const auto& [name, bytes] : before)
        EXPECT_TRUE(after.count(name) && after.at(name) == bytes) << name << " untouched";
}
