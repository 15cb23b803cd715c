#pragma once

#include "gui/level/TutorLesson.h"

namespace vantr::game {

// The panel's bonus task, when it comes in.
class TutorLesson_BonusTask : public TutorLesson
{
public:
    TutorLesson_BonusTask();

    void make_tooltips(Tooltips& tooltips) override;
    void show(Tooltips& tooltips);
};

} // namespace vantr::game
