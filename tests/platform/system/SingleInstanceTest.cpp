/*
 * Tests the lock that lets one copy of a program find another. The first SingleInstance for a name
 * takes the lock and listens; a later one sees already_running() and can call notify_first(),
 * which the first collects with take_notification(). Both copies live in this one process, and
 * RuntimeFolder keeps their files away from the user's real runtime folder.
 */
#include "platform/system/SingleInstance.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using platform::SingleInstance;

namespace {

// Points XDG_RUNTIME_DIR at a fresh folder for one test.
class RuntimeFolder
{
public:
    RuntimeFolder()
    {
        // Copied into old_ before setenv runs, because changing the variable may invalidate the
        // pointer from getenv.
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        // Remembers whether the variable existed at all, since unset and empty are different
        // states to restore.
        had_ = old != nullptr;
        if (had_)
            old_ = old;
        ::setenv("XDG_RUNTIME_DIR", dir_.path().c_str(), 1);
    }
    // The body runs before dir_ is destroyed, so the variable no longer names the folder when it
    // is removed.
    ~RuntimeFolder()
    {
        if (had_)
            ::setenv("XDG_RUNTIME_DIR", old_.c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
    }
    const testsupport::TempDir& dir() const { return dir_; }

private:
    testsupport::TempDir dir_;
    bool had_ = false;
    std::string old_;
};

} // namespace

TEST(SingleInstance, ASecondCopyFindsTheFirstAndKnocksOnce)
{
    RuntimeFolder folder;
    SingleInstance first("Game");
    EXPECT_FALSE(first.already_running());
    EXPECT_FALSE(first.take_notification()) << "nobody knocked yet";
    EXPECT_FALSE(first.notify_first()) << "the first copy has nobody to tell";

    SingleInstance second("Game");
    ASSERT_TRUE(second.already_running());
    EXPECT_TRUE(second.notify_first());
    EXPECT_TRUE(first.take_notification());
    EXPECT_FALSE(first.take_notification()) << "one knock is taken once";

    SingleInstance other("Other game");
    EXPECT_FALSE(other.already_running()) << "names lock separately";
}

TEST(SingleInstance, TheLockIsFreeAgainWhenTheFirstCopyEnds)
{
    RuntimeFolder folder;
    {
        // The inner scope ends the first copy and releases its lock before the next one starts.
        SingleInstance first("Game");
        EXPECT_FALSE(first.already_running());
    }
    SingleInstance next("Game");
    EXPECT_FALSE(next.already_running());
    SingleInstance later("Game");
    EXPECT_TRUE(later.already_running());
    EXPECT_TRUE(later.notify_first()) << "the new first copy listens on the socket";
    EXPECT_TRUE(next.take_notification());
}

TEST(SingleInstance, NamesCannotLeaveTheRuntimeFolder)
{
    RuntimeFolder folder;
    const std::string base = folder.dir().path().string() + "/";
    struct Case
    {
        const char* name;
        const char* file;
    };
    // Letters, digits, '_' and '-' stay as they are; other characters become '%' and two hex
    // digits. So "../x" turns into %2E%2E%2Fx and cannot name a parent folder.
    for (const Case& c : {Case{"Game_1-a", "Game_1-a.lock"}, Case{"../x", "%2E%2E%2Fx.lock"},
                          Case{"a\\b c", "a%5Cb%20c.lock"}, Case{"\n", "%0A.lock"}}) {
        EXPECT_EQ(SingleInstance::lock_path(c.name), base + c.file) << c.name;
    }
    SingleInstance escaped("../escape");
    EXPECT_TRUE(std::filesystem::exists(base + "%2E%2E%2Fescape.lock"));
    EXPECT_FALSE(std::filesystem::exists(folder.dir().path().parent_path() / "escape.lock"));
}

TEST(SingleInstance, WithoutARuntimeFolderTheTempFolderServes)
{
    // Still needed although the variable is unset next: its destructor restores the value from
    // before the test.
    RuntimeFolder folder;
    ::unsetenv("XDG_RUNTIME_DIR");
    const std::string path = SingleInstance::lock_path("Game");
    EXPECT_EQ(std::filesystem::path(path).filename(), "Game.lock");
    EXPECT_NE(path.find(std::filesystem::temp_directory_path().string()), std::string::npos);
}
