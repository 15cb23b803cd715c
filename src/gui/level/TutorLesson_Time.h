#pragma once

#include "gui/level/TutorTimedPanelLesson.h"

namespace vantr::game {

// The panel's clock, once the level has run half a minute.
class TutorLesson_Time : public TutorTimedPanelLesson
{
public:
    TutorLesson_Time();

protected:
    math::Box2<int> part_rect(const gui::Interface& panel) const override;
};

} // namespace vantr::game
