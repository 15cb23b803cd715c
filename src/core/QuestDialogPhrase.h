#pragma once

#include <string>

namespace vantr::lumora::quests {

// One spoken line: the talker, whose name is a skin key of the screens, and
// the text.
struct QuestDialogPhrase
{
    std::string talker;
    std::wstring text;

    friend bool operator==(const QuestDialogPhrase&, const QuestDialogPhrase&) = default;
};

} // namespace vantr::lumora::quests
