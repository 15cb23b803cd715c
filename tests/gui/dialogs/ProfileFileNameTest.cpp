// A player's typed name as a file name: nothing in it can reach outside its
// folder or name a device, and two names never share a file.

#include "gui/ProfileFileName.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using vantr::game::gui::player_picture_folder;
using vantr::game::gui::profile_file_name;

namespace {

struct Case
{
    std::string name;
    std::string file_name;
};

TEST(ProfileFileName, EncodesWhatCouldLeaveTheFolderAndKeepsTheRest)
{
    const std::vector<Case> cases = {
        {"Anna", "Anna"},
        {"..", "%2E%2E"},
        {".", "%2E"},
        {".hidden", "%2Ehidden"},
        {"a/b", "a%2Fb"},
        {"a\\b", "a%5Cb"},
        {"c:", "c%3A"},
        {"100%", "100%25"},
        {"tab\there", "tab%09here"},
        {std::string("nul\0byte", 8), "nul%00byte"},
        {"del\x7F", "del%7F"},
        {"dots...", "dots%2E%2E%2E"},
        {"space  ", "space%20%20"},
        {"end. ", "end%2E%20"},
        {" lead", " lead"},
        {"a.b c", "a.b c"},
        {"\xC8\xE2\xE0\xED", "\xC8\xE2\xE0\xED"}, // Cyrillic in the game's code page
        {"../../etc", "%2E%2E%2F..%2Fetc"}, // one name: inner dots reach nothing
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(profile_file_name(c.name), c.file_name) << "name \"" << c.name << "\"";
}

TEST(ProfileFileName, DistinctNamesStayDistinctAndNoneClimbsOut)
{
    const std::vector<std::string> names = {"a/b", "a%2Fb", "a%252Fb", "a\\b", "a:b", "a.", "a", "a ", "a%20",
                                            ".a", "%2Ea", "..", "%2E%2E", "...", "x\n", "x%0A"};
    std::set<std::string> seen;
    for (const std::string& name : names) {
        const std::string file = profile_file_name(name);
        EXPECT_TRUE(seen.insert(file).second) << "\"" << name << "\" shares " << file;
        EXPECT_EQ(file.find_first_of("/\\:"), std::string::npos) << file;
        EXPECT_NE(file.front(), '.') << file;
        EXPECT_NE(file.back(), '.') << file;
        EXPECT_NE(file.back(), ' ') << file;
        for (char c : file)
            EXPECT_GE(static_cast<unsigned char>(c), 0x20) << file;
    }
}

TEST(ProfileFileName, ThePictureFolderIsNamedOnlyInsideTheUserData)
{
    EXPECT_EQ(player_picture_folder("/home/u/data/", "Anna"), "/home/u/data/Painter/Anna");
    EXPECT_EQ(player_picture_folder("/home/u/data/", ".."), "/home/u/data/Painter/%2E%2E");
    EXPECT_EQ(player_picture_folder("/home/u/data/", ""), "") << "never the Painter folder itself";
    EXPECT_EQ(player_picture_folder("", "Anna"), "") << "no user-data folder, no path";
}

} // namespace
