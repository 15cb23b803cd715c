/*
 * Checks the keys that NormalizePakPath makes from paths: separators become single backslashes,
 * ASCII letters turn to upper case, and a parent step removes the part before it. Two spellings of
 * one path must give the same key for archive lookups to meet.
 */
#include "framework/resources/PakPath.h"

#include "platform/files/Folders.h"

#include <gtest/gtest.h>

using Vorn::NormalizePakPath;

namespace {

TEST(NormalizePakPath, SeparatorsCaseAndParentSteps)
{
    struct Case
    {
        const char* path;
        const char* key;
    } const cases[] = {
        {"data/images//Fox.PNG", "DATA\\IMAGES\\FOX.PNG"},
        {"data\\xml\\..\\img\\a.png", "DATA\\IMG\\A.PNG"},
        {"x\\..\\y", "Y"},
        {"x/../../y", "Y"},              // never before the start
        {"a/b/../../c", "C"},
        {"../data/a", "..\\DATA\\A"},    // points at the very start are ordinary
        {"a/./b", "A\\.\\B"},
        {"a/b.c/d..e", "A\\B.C\\D..E"},
        {"dir/", "DIR\\"},
        {"\xE0x/y", "\xE0X\\Y"},          // only ASCII letters change
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NormalizePakPath(c.path), c.key) << c.path;
}

TEST(NormalizePakPath, CurrentFolderPrefixIsDropped)
{
    const std::string here = platform::current_folder();
    EXPECT_EQ(NormalizePakPath(here + "/data/a.png"), "DATA\\A.PNG");
    // Only the current folder is dropped as a prefix; another absolute path keeps its leading
    // separator.
    EXPECT_EQ(NormalizePakPath("/nowhere-else/a.png"), "\\NOWHERE-ELSE\\A.PNG");
}

} // namespace
