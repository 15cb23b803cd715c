#pragma once

#include "gui/level/TutorLesson.h"

namespace vantr::game {

// A compound object of the scene. Nothing is taught about it: the lesson only
// keeps its place among the player's lesson records.
class TutorLesson_CompoundObj : public TutorLesson
{
public:
    TutorLesson_CompoundObj();

    void make_tooltips(Tooltips& tooltips) override;
};

} // namespace vantr::game
