/*
 * Makes each file operation of a write-then-rename sequence fail in turn and checks that the
 * failure is reported where it happened. The helper's return value uses the same numbering as the
 * fault object: 0 for open, 1 to 3 for the writes, 4 for close and 5 for the rename.
 */
#include "platform/files/FileFaults.h"
#include "platform/files/FileHandle.h"
#include "platform/files/FileSystem.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

namespace {

// Writes a file in three writes, then renames it; the step that failed,
// or -1 when every step ran.
int write_and_rename(const std::string& folder)
{
    platform::FileHandle file;
    if (!file.open(folder + "/a.tmp", platform::open_mode::kOut | platform::open_mode::kTrunc))
        return 0;
    size_t done = 0;
    for (int i = 1; i <= 3; ++i)
        if (!file.write("x", 1, done))
            return i;
    if (!file.close())
        return 4;
    return platform::replace_file(folder + "/a.tmp", folder + "/a") ? -1 : 5;
}

} // namespace

TEST(FileFaults, FailTheChosenChangingOperationOnly)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vantrel_file_faults";
    std::filesystem::create_directories(folder);
    // Step 6 lies past the last operation, so that pass must succeed untriggered.
    for (int step = 0; step <= 6; ++step) {
        // A new object for each pass starts the count afresh.
        platform::FileFaults faults(step);
        const int failed = write_and_rename(folder.string());
        EXPECT_EQ(failed, step <= 5 ? step : -1) << step;
        EXPECT_EQ(faults.triggered(), step <= 5) << step;
        if (faults.triggered()) {
            EXPECT_EQ(errno, EIO) << step;
        }
    }
    EXPECT_EQ(write_and_rename(folder.string()), -1);  // no faults without the object
    std::filesystem::remove_all(folder);
}
