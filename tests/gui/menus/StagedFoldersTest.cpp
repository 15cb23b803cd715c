// The demo data as the builder stages it holds one folder per path: the
// game names its folders in either letter case ("data/Gui/..." and
// "data/gui/..."), and a loose-file lookup that meets two spellings finds
// only one of them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <string>

namespace fs = std::filesystem;

TEST(StagedFolders, NoTwoFoldersDifferOnlyInLetterCase)
{
    std::map<std::string, std::string> seen; // lower-case path: as staged
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(VANTREL_DEMO_DATA)) {
        if (!entry.is_directory())
            continue;
        const std::string path = entry.path().lexically_relative(VANTREL_DEMO_DATA).generic_string();
        std::string folded = path;
        std::transform(folded.begin(), folded.end(), folded.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        const auto [at, added] = seen.emplace(folded, path);
        EXPECT_TRUE(added) << path << " beside " << at->second;
    }
    EXPECT_TRUE(seen.count("gui/trophy")) << "the trophies staged";
}
