/*
 * Gives the process one folder and points the XDG and TMPDIR variables into it. The first
 * process_home() call does this once, so it must come before code that reads those variables.
 */
#include "support/ProcessHome.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace testsupport {

namespace {

constexpr char kHomeVariable[] = "VANTREL_TEST_HOME";

void set_folder_variable(const char* variable, const std::filesystem::path& folder, bool made)
{
    if (made) {
        std::error_code ignored;
        std::filesystem::create_directory(folder, ignored);
    }
    setenv(variable, folder.c_str(), 1);
}

bool g_own = false;

std::filesystem::path make_home()
{
    // A child process stops here: it inherited the other variables along with this one, and g_own
    // stays false, so it does not count as the owner.
    if (const char* inherited = std::getenv(kHomeVariable))
        return inherited;
    g_own = true;
    std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-test-XXXXXX").string();
    // Replaces the X's in place, so `pattern` then holds the real path.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create the test process's folder below " + pattern);
    const std::filesystem::path home = pattern;
    setenv(kHomeVariable, home.c_str(), 1);
    // The lock's and the temporary files' folders must exist, else they
    // fall back to the shared ones; the others are made as a player's are.
    set_folder_variable("XDG_CONFIG_HOME", home / "config", false);
    set_folder_variable("XDG_DATA_HOME", home / "data", false);
    set_folder_variable("XDG_CACHE_HOME", home / "cache", false);
    set_folder_variable("XDG_RUNTIME_DIR", home / "run", true);
    set_folder_variable("TMPDIR", home / "tmp", true);
    return home;
}

} // namespace

const std::filesystem::path& process_home()
{
    static const std::filesystem::path home = make_home();
    return home;
}

bool process_home_is_own()
{
    // Called for its effect: g_own is settled only once make_home() has run.
    process_home();
    return g_own;
}

} // namespace testsupport
