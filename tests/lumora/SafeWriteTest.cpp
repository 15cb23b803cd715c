/*
 * Checks that write_file_safely either puts the complete new text in place or returns false with
 * the old content untouched, provoking both failures with folders that occupy a name it needs.
 */
#include "lumora/SafeWrite.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using vantr::lumora::write_file_safely;
using testsupport::read_file;
using testsupport::write_file;
namespace fs = std::filesystem;

TEST(SafeWriteTest, ReplacesTheFileOrLeavesItAsItWas)
{
    testsupport::TempDir dir;
    const std::string file = dir.file("a/b/file.txt");
    ASSERT_TRUE(write_file_safely(file, "one"));
    ASSERT_TRUE(write_file_safely(file, "two\r\n"));
    EXPECT_EQ(read_file(file), "two\r\n");
    EXPECT_FALSE(fs::exists(file + ".tmp"));

    // A folder under the .tmp name makes the first step fail, before the target is touched.
    fs::create_directories(file + ".tmp");  // the temporary file cannot be made
    EXPECT_FALSE(write_file_safely(file, "three"));
    EXPECT_EQ(read_file(file), "two\r\n");
    fs::remove(file + ".tmp");

    const std::string folder = dir.file("folder");
    write_file(folder + "/inside", "x");  // the rename over a folder fails
    EXPECT_FALSE(write_file_safely(folder, "four"));
    EXPECT_EQ(read_file(folder + "/inside"), "x");
    // A failed rename must also clear away the temporary file already written.
    EXPECT_FALSE(fs::exists(folder + ".tmp"));
}
