#pragma once

#include <filesystem>

namespace testsupport {

// The folder of this test process's own, made on the first call: its settings,
// user data, caches, temporary files, single-instance lock and log go below
// it, so that two copies of one test program (two runs of the suite from one
// build folder) never meet, and no test reads what the player or another
// build left in the real home folder. Its path is in the environment
// ("VANTREL_TEST_HOME"), and a child process of a test keeps its parent's.
const std::filesystem::path& process_home();
// Whether this process made the folder (not its parent).
bool process_home_is_own();

} // namespace testsupport
