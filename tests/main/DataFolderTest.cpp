// The data folder's one spelling, whatever "data/@path" says.

#include "main/DataFolder.h"

#include "platform/files/Folders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

TEST(DataFolder, EverySpellingBecomesOneLowerCaseFolderWithoutParentSteps)
{
    struct Case
    {
        const char* given;
        const char* expected;
    };
    // A parent step cancels the segment before it, even a lone dot: "x/./../" gives "x/". With
    // nothing left to cancel it stays, as in "a/../../b/", but a drive absorbs it.
    const Case cases[] = {
        {"", ""},
        {"Data/", "data/"},
        {"Data", "data/"},
        {"DATA\\Sub\\", "data/sub/"},
        {"ab/../", "."},
        {"a/b/../../", "."},
        {"c:/../", "c:/"},
        {"C:\\Games\\..\\Data", "c:/data/"},
        {"data/x/../y/", "data/y/"},
        {"a/../../b/", "../b/"},
        {"x/./../", "x/"},
        {"data/..x/", "data/..x/"},
        {"//../", "//../"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DataFolder::normalise(c.given), c.expected) << '"' << c.given << '"';
}

TEST(DataFolder, ARelativeStartIsTakenFromTheCurrentFolder)
{
    std::string current = platform::current_folder();
    // The expected text needs the same lower case and forward slashes as the result; unsigned char
    // keeps std::tolower defined for bytes above 127.
    std::transform(current.begin(), current.end(), current.begin(),
                   [](unsigned char c) { return c == '\\' ? '/' : static_cast<char>(std::tolower(c)); });
    // "Sub" goes with its parent step, while the leading dot stays behind the current folder.
    EXPECT_EQ(DataFolder::normalise("./Data/Sub/../"), current + "/./data/");
}
