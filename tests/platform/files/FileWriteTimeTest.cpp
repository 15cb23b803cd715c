/*
 * Sets a known write time on a real file and checks the number that file_write_time gives back,
 * then its answer where there is none to give.
 */
#include "platform/files/FileWriteTime.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

using namespace platform;
namespace fs = std::filesystem;

TEST(FileWriteTime, GivesAWindowsFileTimeAtFullPrecision)
{
    testsupport::TempDir dir;
    testsupport::write_file(dir.path() / "Sound.ogg", "x");
    // 2020-01-01 00:00:00.1234567 UTC.
    const auto written = std::chrono::file_clock::from_sys(std::chrono::sys_seconds(std::chrono::seconds(1577836800)) +
                                                           std::chrono::nanoseconds(123456700));
    fs::last_write_time(dir.path() / "Sound.ogg", written);
    uint64_t time = 0;
    // Found ignoring case, like every file of the file layer.
    ASSERT_TRUE(file_write_time(dir.file("SOUND.OGG"), time));
    // Steps of 100 ns since 1601: (1577836800 + 11644473600) s * 10^7 = 132223104000000000, plus
    // 1234567 for the fraction.
    EXPECT_EQ(time, 132223104001234567ull);
}

TEST(FileWriteTime, FoldersAndMissingFilesHaveNone)
{
    testsupport::TempDir dir;
    for (const std::string& path : {dir.path().string(), dir.file("missing.ogg")}) {
        // Starts at 1, so the zero below must have been written by the failing call.
        uint64_t time = 1;
        EXPECT_FALSE(file_write_time(path, time)) << path;
        EXPECT_EQ(time, 0u) << path;
    }
}
