#pragma once

#include "gui/level/TutorLesson.h"

namespace vantr::game {

// Clicking about at random: shown as the bad-click meter nears a foul,
// holding the level until it is read. Until then the bad clicks that would
// bring the foul do not count, so the lesson comes first.
class TutorLesson_BadClicks : public TutorLesson
{
public:
    TutorLesson_BadClicks();

    bool is_ready() override { return true; }
    void make_tooltips(Tooltips& tooltips) override;
    // False while the lesson is to come and the meter has reached its mark.
    bool click_counts() const;

private:
    bool meter_reached() const;
};

} // namespace vantr::game
