#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

constexpr char kHomeVariable[] = "VANTREL_TEST_HOME";

// Settings, user data and the single-instance lock go below a folder of this
// test process's own, so that tests never read what another build, another
// test process or the player left in the real home folder, and a game run
// by one test never counts as a second instance of another's. Child
// processes inherit it through the environment.
std::filesystem::path make_private_home()
{
    if (std::getenv(kHomeVariable) != nullptr)
        return {};
    std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        return {};
    const std::filesystem::path home = pattern;
    setenv(kHomeVariable, home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);
    // The lock's folder must exist, else the lock falls back to the shared
    // temporary folder.
    std::error_code made;
    std::filesystem::create_directory(home / "run", made);
    setenv("XDG_RUNTIME_DIR", (home / "run").c_str(), 1);
    return home;
}

} // namespace

int main(int argc, char** argv)
{
    // Tests never touch a real display or sound card.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::filesystem::path home = make_private_home();
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    if (!home.empty())
    {
        std::error_code ignored;
        std::filesystem::remove_all(home, ignored);
    }
    return result;
}
