// A player's typed name or a level id as a file name: nothing in it can
// reach outside its folder or name a device, and two names never share a
// file, not even where the file layer looks names up whatever their letter
// case; the level ids of the stored saves keep their names.

#include "core/SafeFileName.h"

#include "platform/files/PathLookup.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using vantr::game::core::safe_file_name;

namespace {

struct Case
{
    std::string name;
    std::string file_name;
};

TEST(SafeFileName, EncodesWhatCouldLeaveTheFolderAndKeepsTheRest)
{
    const std::vector<Case> cases = {
        {"Anna", "%41nna"},
        {"anna", "anna"},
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
        {"\xC8\xE2\xE0\xED", "%C8\xE2\xE0\xED"}, // Cyrillic in the game's code page, its capital encoded
        {"\xA8\xB8", "%A8\xB8"},                     // the capital and the small yo
        {"../../etc", "%2E%2E%2F..%2Fetc"}, // one name: inner dots reach nothing
        {"", ""},
        // Level ids: those of the stored saves (digits, small letters and
        // the marks) keep their names; capitals are encoded.
        {"0;1", "0;1"},
        {"12;305", "12;305"},
        {"l_3", "l_3"},
        {"cellar-2", "cellar-2"},
        {"L_3", "%4C_3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(safe_file_name(c.name), c.file_name) << "name \"" << c.name << "\"";
}

TEST(SafeFileName, DistinctNamesStayDistinctAndNoneClimbsOut)
{
    const std::vector<std::string> names = {"a/b", "a%2Fb", "a%252Fb", "a\\b", "a:b", "a.", "a", "a ", "a%20",
                                            ".a", "%2Ea", "..", "%2E%2E", "...", "x\n", "x%0A", "Bob", "bob", "BOB",
                                            "%42ob", "%62ob", "\xC8\xE2", "\xE8\xE2", "\xA8", "\xB8",
                                            "l_3", "L_3", "0;1", "A;b", "a;B"};
    // As the file layer compares names when the exact one is missing.
    const auto folded = [](std::string text) {
        for (char& c : text)
            c = platform::fold_case(c);
        return text;
    };
    std::set<std::string> seen;
    for (const std::string& name : names) {
        const std::string file = safe_file_name(name);
        EXPECT_TRUE(seen.insert(folded(file)).second) << "\"" << name << "\" shares " << file;
        EXPECT_EQ(file.find_first_of("/\\:"), std::string::npos) << file;
        EXPECT_NE(file.front(), '.') << file;
        EXPECT_NE(file.back(), '.') << file;
        EXPECT_NE(file.back(), ' ') << file;
        for (char c : file)
            EXPECT_GE(static_cast<unsigned char>(c), 0x20) << file;
    }
}

} // namespace
