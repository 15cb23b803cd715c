#pragma once

#include "support/TempDir.h"

#include <filesystem>
#include <string>

namespace maintest {

// A program folder holding the demo data for the game's application run in
// the test's process; message boxes are answered by their defaults and the
// current folder, the program folder while the test runs, comes back
// afterwards. The files the game keeps beside the program (its
// configuration) go to this folder too, not beside the test program, which
// every test and every run shares.
class GameInProcess
{
public:
    // The folder holds the demo's archive, or one of these bytes.
    explicit GameInProcess(const std::string& archive = {});
    ~GameInProcess();

    // The game names the process's folders for the player's files as it is
    // first made, once and for good: here by the demo's game, on the first
    // call in the process, so that every test of the process finds the
    // same folders whichever test ran first.
    static void name_game_folders();

    testsupport::TempDir folder;

private:
    std::filesystem::path m_old_folder;
    std::string m_old_module;
};

} // namespace maintest
