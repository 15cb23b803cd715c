#pragma once

#include "gui/level/TutorLesson.h"

namespace vantr::game {

// A lighting object of the scene. Nothing is taught about it: the lesson only
// keeps its place among the player's lesson records.
class TutorLesson_LightingObj : public TutorLesson
{
public:
    TutorLesson_LightingObj();

    void make_tooltips(Tooltips& tooltips) override;
};

} // namespace vantr::game
