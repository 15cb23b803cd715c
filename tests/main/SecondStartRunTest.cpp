// The game started a second time while it runs: the second start tells so
// and ends without reading or writing any of the player's files, which the
// running game holds, and leaves the running game's log alone.

#include "GameCopy.h"
#include "RecordedRun.h"
#include "RunningGame.h"

#include "core/Profile.h"
#include "core/Profiles.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace fs = std::filesystem;
using maintest::GameCopy;
using maintest::RunningGame;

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
    RunningGame first("env " + copy.environment() + "'" + copy.file("game") + "' > '" + outputs.file("first.txt") +
                      "' 2>&1");
    // Once its resources are loaded, the first start waits for the player.
    ASSERT_TRUE(first.wait_for([&] {
        return testsupport::read_file(copy.file("game.log")).find("LoadingScreen::time_total") != std::string::npos;
    })) << testsupport::read_file(outputs.file("first.txt"));

    // The list damaged under the running game, which read it whole.
    const std::string whole = testsupport::read_file(profiles);
    testsupport::write_file(profiles, whole.substr(0, whole.size() - 3));
    const std::map<std::string, std::string> before = files_below(player);
    ASSERT_TRUE(before.count("config/config_user.cfg.xml")) << "the first start wrote its settings";
    const std::string log = testsupport::read_file(copy.file("game.log"));

    EXPECT_EQ(copy.run(""), 0);
    EXPECT_NE(testsupport::read_file(copy.output()).find(" is already running: its window is brought to the front."),
              std::string::npos)
        << testsupport::read_file(copy.output());
    EXPECT_TRUE(first.running()) << "the first start goes on";
    const std::map<std::string, std::string> after = files_below(player);
    EXPECT_EQ(after.size(), before.size()) << "no file added (no copy of the damaged list)";
    for (const auto& [name, bytes] : before)
        EXPECT_TRUE(after.count(name) && after.at(name) == bytes) << name << " untouched";

    // The running game's log keeps its name and every line it writes up
    // to its end; the second start's lines go to a numbered name.
    EXPECT_FALSE(fs::exists(copy.file("game.prev.log")));
    EXPECT_NE(testsupport::read_file(copy.file("game_1.log")).find("Process path"), std::string::npos);
    ASSERT_TRUE(first.end());
    const std::string log_at_end = testsupport::read_file(copy.file("game.log"));
    EXPECT_EQ(log_at_end.substr(0, log.size()), log) << log_at_end;
    EXPECT_GT(log_at_end.size(), log.size()) << "the lines of its end";
}
