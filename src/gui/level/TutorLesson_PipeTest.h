#pragma once

#include "gui/level/TutorLesson.h"

namespace vantr::game {

// The moving-pipes game's test switch, once the player has tried it.
class TutorLesson_PipeTest : public TutorLesson
{
public:
    TutorLesson_PipeTest();

    void on_attached() override;
    void make_tooltips(Tooltips& tooltips) override;
    void show(Tooltips& tooltips);

private:
    bool m_event_seen = false;
};

} // namespace vantr::game
