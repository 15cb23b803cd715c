#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace datacheck {

// The text keys of the quest dialogues: every phrase, question and answer
// of the quests file has its spoken text in the language's texts under
// `root` + "/quests/...". The places are the game's own: the quests are
// read by the game's reader and written out by its texts writer, which
// names every place a text goes.
class QuestTextPlaces
{
public:
    // The "path/@text" keys of the quests file's dialogues; none when the
    // file is missing (a finding of its own).
    static std::vector<std::string> keys(const std::filesystem::path& quests_file, const std::string& root);
};

} // namespace datacheck
