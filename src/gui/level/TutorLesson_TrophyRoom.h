#pragma once

#include "gui/level/TutorLesson.h"

namespace vantr::game {

// What the trophy room is for, on the first visit that plays from it.
class TutorLesson_TrophyRoom : public TutorLesson
{
public:
    TutorLesson_TrophyRoom();

    void make_tooltips(Tooltips& tooltips) override;
    std::wstring text() const;
    void show(Tooltips& tooltips);
};

} // namespace vantr::game
