/*
 * Points at the panel's score through the timed panel lesson. The time is read from the common
 * skin on construction, so that skin must exist first, and the last argument lets the lesson be
 * ready whatever the score rectangle's size.
 */
#include "gui/level/TutorLesson_Score.h"

#include "gui/level/Interface.h"
#include "gui/level/TutorTooltip.h"
#include "vantr/Expect.h"
#include "lumora/gui/Skin.h"

namespace vantr::game {

TutorLesson_Score::TutorLesson_Score()
    : TutorTimedPanelLesson(21, lumora::common_skin()->float_value("menu/tutor/TutorLesson_Score", "time_to_teach"),
                            "menu/tutor/score", "menu/game/interface/score/region_without_dark",
                            "data\\Gui\\Images\\score_region_without_dark", false)
{
}

void TutorLesson_Score::show(Tooltips& tooltips)
{
    // The base appends the tooltip, so it runs before the check of the last entry.
    TutorTimedPanelLesson::show(tooltips);
    if (!tooltips.empty() && !tooltips.back()->region_without_dark().image)
        expect_failed("region_without_dark.mask");
}

math::Box2<int> TutorLesson_Score::part_rect(const gui::Interface& panel) const
{
    return panel.score_rect();
}

} // namespace vantr::game
