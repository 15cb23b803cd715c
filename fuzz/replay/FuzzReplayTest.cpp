#include "replay/FuzzEntries.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

// Test names and failures show the target by name.
void PrintTo(const FuzzEntry& entry, std::ostream* out)
{
    *out << entry.name;
}

namespace {

class FuzzReplay : public ::testing::TestWithParam<FuzzEntry>
{
};

// The files of a folder in name order; none when it does not exist.
std::vector<std::filesystem::path> Inputs(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(folder))
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.is_regular_file())
                files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Inputs that once failed, then the seeds: each must run through without
// a crash, a sanitizer report or a check of the target failing.
TEST_P(FuzzReplay, KeptInputsRunClean)
{
    const FuzzEntry& entry = GetParam();
    const std::filesystem::path root = VANTREL_FUZZ_DIR;
    for (const char* kind : {"regressions", "corpus"})
        for (const auto& file : Inputs(root / kind / entry.name)) {
            SCOPED_TRACE(file.string());
            const std::string bytes = testsupport::read_file(file);
            EXPECT_EQ(entry.run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
        }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(FuzzEntries()),
                         [](const ::testing::TestParamInfo<FuzzEntry>& info) { return std::string(info.param.name); });

} // namespace
