#pragma once

#include "support/TempDir.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace maintest {

// A copy of the game executable with its demo data, the developer keys on
// in its configuration, and home folders of its own (user data, registry,
// screenshots), run headless as a player would start it.
class GameCopy
{
public:
    // The copy and its home folders lie in a folder of that name (a player's
    // own, named after them: "Борис"), or in the temporary folder itself.
    explicit GameCopy(const std::string& folder_name = {});

    // Runs the game with the parameters until it ends by itself (within a
    // wide bound); gives the exit code, -1 when it did not exit by itself.
    int run(const std::string& parameters);
    // Runs the game as `run` does; gives the signal that ended it, SIGKILL
    // when it did not end within the bound, 0 when it exited.
    int run_to_signal(const std::string& parameters);
    std::string output() const;
    // The update count of the run's statistics; -1 when they were not written.
    int update_count() const;
    // The screenshots taken in the run, in the order they were taken.
    std::vector<std::string> screenshots() const;
    // The player's folder of the game's files ("saves", "config") below
    // the home folder, given as the part below the application data folder.
    std::filesystem::path user_data(const std::string& below) const;
    // Starts the copy's player with the files of the player's folder `from`.
    void take_player_files(const std::filesystem::path& from, const std::string& below);
    // Adds the values (key, text) to the copy's application configuration.
    void set_app_config(const std::vector<std::pair<std::string, std::string>>& settings);
    std::string file(const std::string& name) const { return (m_folder / name).string(); }
    // The variables that give a run the copy's home folders, for a shell
    // command line ("NAME='value' ... ").
    std::string environment() const;

private:
    // The run's wait status, -1 when it could not be started.
    int run_status(const std::string& parameters);

    testsupport::TempDir m_temp;
    std::filesystem::path m_folder;
};

// The screenshots of a folder's "_screenshots" ("image1.png" ...) in order.
std::vector<std::string> screenshots_in(const std::filesystem::path& folder);

} // namespace maintest
