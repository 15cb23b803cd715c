/*
 * Points at the panel's clock once the configured time, 30 by default, is reached. That time is
 * read on construction, and the last argument makes the lesson wait while the clock's rectangle is
 * empty.
 */
#include "gui/level/TutorLesson_Time.h"

#include "gui/level/Interface.h"
#include "lumora/ConfigValueReadOnly.h"

namespace vantr::game {

namespace {

const lumora::ConfigValueReadOnly<float> g_time_to_teach("tutor_lesson_time/@time_to_teach", 30.0f);

} // namespace

TutorLesson_Time::TutorLesson_Time()
    : TutorTimedPanelLesson(18, g_time_to_teach.value(), "menu/tutor/time", "menu/game/interface/time/region_without_dark",
                            "data\\Gui\\Images\\game_time_region_without_dark", true)
{
}

math::Box2<int> TutorLesson_Time::part_rect(const gui::Interface& panel) const
{
    return panel.time_rect();
}

} // namespace vantr::game
