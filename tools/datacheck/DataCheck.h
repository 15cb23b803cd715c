#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace datacheck {

// Checks the built data against what the data itself names and what the
// game's code reads (see DataScanner and SourceScanner for the rules), the
// spoken texts of the quest dialogues (QuestTextPlaces), and the tracks of
// the playlists named (text files of the music folder, one
// music file a line), and lists each gap with the place that asks for it;
// also each level's bonus group that can never start (BonusGroups).
class DataCheck
{
public:
    // `sources` may be empty: then only the data's own references count.
    // Places in the code are named relative to `shown_from`.
    DataCheck(const std::filesystem::path& data, const std::filesystem::path& sources,
              const std::filesystem::path& shown_from);

    // One line per gap: "<place>: <what> "<key>" is missing".
    const std::vector<std::string>& findings() const noexcept { return m_findings; }

private:
    std::vector<std::string> m_findings;
};

} // namespace datacheck
