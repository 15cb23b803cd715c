/*
 * Scans the demos that share a base path, keeps those whose names end in a plain number, and
 * answers the highest, optionally deleting the lowest first.
 */
#include "framework/app/demo/FindDemoFileNumber.h"

#include "framework/app/util/PathUtils.h"
#include "framework/app/util/StringUtils.h"
#include "platform/files/FileSystem.h"
#include "platform/system/NumberText.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <vector>

namespace Vorn {

namespace {

// The number of "<base><digits>.dmo" (compared ignoring case, as the listing
// matches); none for any other name, and for a number that leaves no room
// for the next one.
std::optional<int> NumberOf(std::string_view name, const std::string& base)
{
    constexpr std::string_view kExtension = ".dmo";
    // Leaves at least one digit: with base "vornapp", "vornapp3.dmo" has 12 characters against 11
    // and passes.
    if (name.size() <= base.size() + kExtension.size())
        return std::nullopt;
    if (ToLowerA(name.substr(0, base.size())) != ToLowerA(base)
        || ToLowerA(name.substr(name.size() - kExtension.size())) != kExtension)
        return std::nullopt;
    const std::string_view digits = name.substr(base.size(), name.size() - base.size() - kExtension.size());
    int number = 0;
    // The digit test comes before parsing, so a sign or blank is refused.
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })
        || !platform::parse_int(digits, number) || number == INT_MAX)
        return std::nullopt;
    return number;
}

} // namespace

int FindDemoFileNumber(const std::string& basePath, int keepCount, bool deleteOldest)
{
    const std::string folder = PathFolder(basePath, true);
    const std::string base = PathFileName(basePath, false);
    std::vector<platform::DirectoryEntry> entries;
    if (!platform::find_files(basePath + "*.dmo", entries))
        return 0;
    std::vector<std::pair<int, std::string>> numbered;
    for (const platform::DirectoryEntry& entry : entries)
        if (const auto number = NumberOf(entry.name, base))
            numbered.emplace_back(*number, entry.name);
    if (numbered.empty())
        return 0;
    // Pairs sort by number first, so 10 follows 9; equal numbers such as 3 and 03 fall back to the
    // name.
    std::sort(numbered.begin(), numbered.end());
    if (deleteOldest && static_cast<int>(numbered.size()) >= keepCount)
        platform::delete_file(folder + numbered.front().second);
    // The list still holds a deleted file: with keepCount 1 and only number 7 present, 7 is
    // deleted and still returned.
    return numbered.back().first;
}

} // namespace Vorn
