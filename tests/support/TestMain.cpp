#include "support/ProcessHome.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

int main(int argc, char** argv)
{
    // Tests never touch a real display or sound card.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::filesystem::path& home = testsupport::process_home();
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    if (!testsupport::process_home_is_own())
        return result;
    if (result != 0) {
        // What the failing tests left (their log, players' files, the game copies) is kept.
        std::fprintf(stderr, "The test process's folder is kept: %s\n", home.c_str());
        return result;
    }
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    return result;
}
