#pragma once

#include "support/TempDir.h"

#include <filesystem>
#include <string>

namespace maintest {

// A program folder holding the demo data for the game's application run in
// the test's process; message boxes are answered by their defaults and the
// current folder, the program folder while the test runs, comes back
// afterwards.
class GameInProcess
{
public:
    // `archive`: the bytes of the data archive in place of the demo's.
    explicit GameInProcess(const std::string& archive = {});
    ~GameInProcess();

    testsupport::TempDir folder;

private:
    std::filesystem::path m_old_folder;
};

} // namespace maintest
