/*
 * Hands the timed panel lesson its id, text keys, image path and time to teach, 90 seconds by
 * default, and picks the panel's fouls rectangle as the part to point at.
 */
#include "gui/level/TutorLesson_Ghosts.h"

#include "gui/level/Interface.h"
#include "lumora/ConfigValueReadOnly.h"

namespace vantr::game {

namespace {

const lumora::ConfigValueReadOnly<float> g_time_to_teach("tutor_lesson_ghosts/@time_to_teach", 90.0f);

} // namespace

TutorLesson_Ghosts::TutorLesson_Ghosts()
    : TutorTimedPanelLesson(19, g_time_to_teach.value(), "menu/tutor/ghosts", "menu/game/interface/ghosts/region_without_dark",
                            "data\\Gui\\Images\\ghosts_region_without_dark", true)
{
}

math::Box2<int> TutorLesson_Ghosts::part_rect(const gui::Interface& panel) const
{
    return panel.fouls_rect();
}

} // namespace vantr::game
