/*
 * Checks which folders the platform layer derives from environment variables, and the program path
 * and current folder of the running process. Both environment and current folder belong to the
 * whole process, so each test that changes them puts them back for the tests after it.
 */
#include "platform/files/Folders.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

// Sets or clears environment variables for one test and restores them.
class EnvGuard
{
public:
    ~EnvGuard()
    {
        // Undone last to first: if a variable was set twice, its oldest value is restored last and
        // stays.
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->second)
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                ::unsetenv(it->first.c_str());
        }
    }
    void set(const char* name, const char* value)
    {
        // Copied into m_saved before setenv or unsetenv runs, as either may invalidate the pointer
        // that getenv returned.
        const char* old = std::getenv(name);
        m_saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }

private:
    // nullopt records a variable that was not set, which is not the same as one set to an empty
    // string.
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

} // namespace

TEST(Folders, MapToTheBaseDirectories)
{
    // A null input unsets the variable. The first two results carry no trailing slash, the
    // temporary folder carries one: "/x/data/" gives "/x/data", but "/x/tmp" gives "/x/tmp/".
    struct Case {
        const char* data_home; const char* cache_home; const char* tmpdir; const char* home;
        const char* app_data; const char* all_users; const char* temp;
    };
    const Case cases[] = {
        {"/x/data", "/x/cache", "/x/tmp", "/home/u", "/x/data", "/x/cache", "/x/tmp/"},
        {nullptr, nullptr, nullptr, "/home/u", "/home/u/.local/share", "/home/u/.cache", "/tmp/"},
        // Relative or empty values do not count.
        {"rel", "", "rel", "/home/u/", "/home/u/.local/share", "/home/u/.cache", "/tmp/"},
        {"/x/data/", nullptr, "/x/tmp/", nullptr, "/x/data", "", "/x/tmp/"},
        {nullptr, nullptr, nullptr, nullptr, "", "", "/tmp/"},
    };
    for (const auto& c : cases) {
        // Made anew for each case, so its destructor restores the environment before the next case
        // saves it.
        EnvGuard env;
        env.set("XDG_DATA_HOME", c.data_home);
        env.set("XDG_CACHE_HOME", c.cache_home);
        env.set("TMPDIR", c.tmpdir);
        env.set("HOME", c.home);
        EXPECT_EQ(platform::app_data_folder(), c.app_data);
        EXPECT_EQ(platform::all_users_data_folder(), c.all_users);
        EXPECT_EQ(platform::temp_folder(), c.temp);
    }
}

TEST(Folders, ProgramPathIsThisTestProgram)
{
    std::string path = platform::program_path();
    EXPECT_EQ(path, std::filesystem::canonical("/proc/self/exe").string());
    EXPECT_EQ(platform::program_folder() + "/test_platform", path);
}

TEST(Folders, CurrentFolderCanBeChanged)
{
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.path() / "Work");
    const std::string before = platform::current_folder();
    ASSERT_FALSE(before.empty());
    ASSERT_TRUE(platform::set_current_folder(dir.file("work")));
    // Compared in canonical form, since the system reports the current folder with symbolic links
    // resolved.
    EXPECT_EQ(platform::current_folder(), std::filesystem::canonical(dir.path() / "Work").string());
    EXPECT_FALSE(platform::set_current_folder(dir.file("missing")));
    // Must come before dir is destroyed, or the process would be left in a deleted folder.
    ASSERT_TRUE(platform::set_current_folder(before));
}
