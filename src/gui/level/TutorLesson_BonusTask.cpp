/*
 * Waits until the interface panel shows its bonus task, then points a tooltip at the middle of it
 * and passes a region image placed at its top left corner. show uses the panel without a null
 * check, so it relies on make_tooltips having tested it. Closing the tooltip learns the lesson.
 */
#include "gui/level/TutorLesson_BonusTask.h"

#include "framework/graphics/MemoryImage.h"
#include "gui/level/GameDesktop.h"
#include "gui/level/Interface.h"
#include "gui/level/Tutor.h"
#include "gui/level/TutorTooltip.h"
#include "lumora/gui/Skin.h"

namespace vantr::game {

namespace {

const gui::Interface* panel_of(const gui::Tutor& tutor)
{
    return tutor.desktop() ? tutor.desktop()->interface() : nullptr;
}

} // namespace

TutorLesson_BonusTask::TutorLesson_BonusTask() : TutorLesson(23)
{
}

void TutorLesson_BonusTask::make_tooltips(Tooltips& tooltips)
{
    const gui::Interface* panel = panel_of(*tutor());
    if (panel && panel->is_bonus_task_shown() && !is_showing())
        show(tooltips);
}

void TutorLesson_BonusTask::show(Tooltips& tooltips)
{
    const math::Box2<int> box = panel_of(*tutor())->bonus_task_rect();
    const gui::TutorTooltip::Region region{
        box.left, box.top, lumora::skin()->image_by_path("data\\Gui\\Images\\bonus_task_region_without_dark")};
    // A box from 100, 40 to 300, 80 gives the point 200, 60.
    std::shared_ptr<gui::TutorTooltip> tooltip =
        gui::make_pointer_tooltip(skin_text("menu/tutor/TutorLesson_BonusTask"),
                                  {(box.left + box.right) / 2, (box.top + box.bottom) / 2}, region);
    learn_on_close(*tooltip);
    tooltips.push_back(tooltip);
}

} // namespace vantr::game
