#pragma once

namespace vantr::lumora::quests {

struct QuestDialogPhrase;
class QuestDialogQuestion;

// Visits the items of a dialogue: the screens show them, the quests writer
// writes them.
class QuestDialogEvents
{
public:
    virtual ~QuestDialogEvents() = default;
    virtual void on_phrase(const QuestDialogPhrase& /*phrase*/) {}
    virtual void on_question(const QuestDialogQuestion& /*question*/) {}
};

} // namespace vantr::lumora::quests
