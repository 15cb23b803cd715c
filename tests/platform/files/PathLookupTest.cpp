/*
 * Checks how a path as the program writes it becomes one the system can open: separators are
 * unified, then components are matched to the names on disk ignoring case and handed over as
 * UTF-8.
 */
#include "platform/files/PathLookup.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

using testsupport::TempDir;
using testsupport::write_file;

TEST(PathLookup, NormalisesSeparators)
{
    // A run of mixed separators becomes one slash and a trailing one is dropped, unless it is the
    // whole path.
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"a\\b/c", "a/b/c"},
        {"a\\\\b//\\c", "a/b/c"},
        {"a/b/", "a/b"},
        {"\\", "/"},
        {"//x", "/x"},
        {"", ""},
        {".\\log.txt", "./log.txt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::normalise_path(c.in), c.out) << c.in;
}

TEST(PathLookup, FoldsLatinAndCyrillicCase)
{
    EXPECT_TRUE(platform::equal_nocase("Data/LEVEL.xml", "data/level.XML"));
    // In windows-1251 the first pair lies 0x20 apart and the second only 0x10, so one fixed offset
    // cannot fold both.
    EXPECT_TRUE(platform::equal_nocase("\xC0\xA8", "\xE0\xB8"));  // А Ё / а ё
    EXPECT_FALSE(platform::equal_nocase("a", "b"));
    EXPECT_FALSE(platform::equal_nocase("a", "ab"));
}

TEST(PathLookup, FindsComponentsIgnoringCase)
{
    TempDir dir;
    write_file(dir.path() / "Data" / "Levels" / "One.xml", "1");
    const std::string base = dir.path().string();
    // "." and ".." stay in the result as they are; only real names take the spelling on disk.
    struct Case { std::string asked; std::string found; };
    const Case cases[] = {
        {base + "/Data/Levels/One.xml", base + "/Data/Levels/One.xml"},
        {base + "\\data\\levels\\one.XML", base + "/Data/Levels/One.xml"},
        {base + "//DATA//levels/", base + "/Data/Levels"},
        // A missing file in a folder found ignoring case keeps its own name.
        {base + "/data/New.txt", base + "/Data/New.txt"},
        // From the first missing component on, the rest is kept as given.
        {base + "/data/Missing/X", base + "/Data/Missing/X"},
        {base + "/data/./Levels/../levels", base + "/Data/./Levels/../Levels"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::native_path(c.asked), c.found) << c.asked;
}

TEST(PathLookup, CrossesToTheSystemAsUtf8)
{
    TempDir dir;
    // The asked bytes EF F0 E8 have to be converted before they can be compared with the name on
    // disk, whose capital letter then appears in the result.
    write_file(dir.path() / "\xD0\x9F\xD1\x80\xD0\xB8.txt", "x");  // "При" in UTF-8
    // "при" in windows-1251, lower case.
    EXPECT_EQ(platform::native_path(dir.file("\xEF\xF0\xE8.txt")),
              dir.file("\xD0\x9F\xD1\x80\xD0\xB8.txt"));
}
