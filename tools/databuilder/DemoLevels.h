#pragma once

#include <filesystem>

// The demo levels' data files ("<level>.dat" beside each level file under
// "logic/levels" of `data`): their places with keys, fixed objects and
// positions, written by the level description itself; and the picture of
// the person who walks into the levels.
void MakeDemoLevels(const std::filesystem::path& data);
