#pragma once

#include "gui/level/TutorTimedPanelLesson.h"

namespace vantr::game {

// The ghosts meter of the panel, once the level has run a minute and a half.
class TutorLesson_Ghosts : public TutorTimedPanelLesson
{
public:
    TutorLesson_Ghosts();

protected:
    math::Box2<int> part_rect(const gui::Interface& panel) const override;
};

} // namespace vantr::game
