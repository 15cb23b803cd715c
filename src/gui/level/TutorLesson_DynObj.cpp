/*
 * Follows one dynamic object through game actions and points at it until action 12 learns the
 * lesson. Actions 5 and 14 only set the weak target; a later make_tooltips checks it and stores
 * the pointer point that show needs. Closing the tooltip only puts the lesson off.
 */
#include "gui/level/TutorLesson_DynObj.h"

#include "gui/level/Tutor.h"
#include "logic/DynamicObj.h"
#include "logic/Game.h"
#include "logic/GameAction.h"
#include "logic/GameActionData_DynObj.h"
#include "lumora/ConfigValueReadOnly.h"

namespace vantr::game {

namespace {

const lumora::ConfigValueReadOnly<float> g_time_to_teach("tutor_lesson_dyn_obj/@time_to_teach", 15.0f);
const lumora::ConfigValueReadOnly<float> g_remind_interval("tutor/@remind_interval", 3.0f);

} // namespace

TutorLesson_DynObj::TutorLesson_DynObj() : TutorObjLesson(12)
{
}

void TutorLesson_DynObj::on_attached()
{
    subscribe(5, [this](logic::GameAction&) {
        const logic::Game& game = *tutor()->game();
        // Stops at the first missing or disabled index: with 0 and 1 enabled and 2 disabled, the
        // target is 1, whatever follows.
        for (int n = 0;; ++n) {
            std::shared_ptr<logic::DynamicObj> obj = game.dyn_obj(n).lock();
            if (!obj || !obj->state().enable)
                break;
            m_target = obj;
        }
    });
    subscribe(14, [this](logic::GameAction& action) {
        if (const auto data = action.data<logic::GameActionData_DynObj>())
            m_target = data->obj;
    });
    subscribe(12, [this](logic::GameAction&) { hide_and_learn(); });
}

void TutorLesson_DynObj::make_tooltips(Tooltips& tooltips)
{
    const std::shared_ptr<logic::DynamicObj> target = m_target.lock();
    // With the defaults nothing comes before 15 seconds. A tooltip closed at 20 is held back here
    // until 23, and is_ready may hold it longer.
    if (clock() < g_time_to_teach.value() || !target || !target->state().enable || !is_shown(*target) ||
        m_reminder_time > clock() || is_showing())
        return;
    m_pointer_point = *shape_centre(*target);
    show(tooltips);
}

void TutorLesson_DynObj::show(Tooltips& tooltips)
{
    const std::shared_ptr<logic::DynamicObj> target = m_target.lock();
    if (!target)
        return;
    std::shared_ptr<gui::TutorTooltip> tooltip = lit_tooltip(skin_text("menu/tutor/dyn_obj"), *target, m_pointer_point);
    remind_on_close(*tooltip, m_reminder_time, g_remind_interval.value());
    tooltips.push_back(tooltip);
}

} // namespace vantr::game
