#pragma once

#include "gui/level/TutorTimedPanelLesson.h"

namespace vantr::game {

// The panel's score, at the time the common skin gives.
class TutorLesson_Score : public TutorTimedPanelLesson
{
public:
    TutorLesson_Score();

    // A missing region image is reported; the tooltip comes without it.
    void show(Tooltips& tooltips) override;

protected:
    math::Box2<int> part_rect(const gui::Interface& panel) const override;
};

} // namespace vantr::game
