/*
 * Teaches one part of the lamp per lesson id. Event 5 picks the target's name, text and visible
 * object; after that each make_tooltips call polls the object, the clock and, for the holder, the
 * player's inventory, and show builds the lit tooltip. Taking an object or switching a light ends
 * the lesson when its name matches. A close sets the time before which no new tooltip appears.
 */
#include "gui/level/TutorLesson_Obj.h"

#include "gui/level/Tutor.h"
#include "logic/CompoundObj.h"
#include "logic/Game.h"
#include "logic/GameAction.h"
#include "logic/GameActionCompoundObjChanged.h"
#include "logic/GameActionLightSourceChange.h"
#include "logic/GameActionTakeObj.h"
#include "logic/Inventory.h"
#include "logic/LightingObjNames.h"
#include "logic/MaterialObj.h"
#include "lumora/ConfigValueReadOnly.h"

namespace vantr::game {

namespace {

const lumora::ConfigValueReadOnly<float> g_remind_interval("tutor/@remind_interval", 3.0f);

// Raised while a changed holder takes its tooltips away: that close sets
// no reminder.
bool g_no_reminder = false;

constexpr int kHolder = 14;
constexpr int kPart = 15;

} // namespace

TutorLesson_Obj::TutorLesson_Obj(int id) : TutorObjLesson(id)
{
}

void TutorLesson_Obj::on_attached()
{
    subscribe(5, [this](logic::GameAction&) { choose_target(); });
    subscribe(9, [this](logic::GameAction& action) {
        if (const auto data = action.data<logic::GameActionTakeObj>())
            learn_if_target(data->obj);
    });
    subscribe(4, [this](logic::GameAction& action) {
        if (const auto data = action.data<logic::GameActionLightSourceChange>())
            learn_if_target(data->obj.lock().get());
    });
    // A change to the target makes the open tooltip's text stale, so it is closed and
    // make_tooltips picks the text again.
    subscribe(15, [this](logic::GameAction& action) {
        const auto data = action.data<logic::GameActionCompoundObjChanged>();
        if (!data || !data->obj || data->obj->name() != m_target_name)
            return;
        // The close callback reads this flag, so it must be up for the whole of hide_tooltips. The
        // reminder time then stays as it was, and the next text does not wait out the interval.
        g_no_reminder = true;
        hide_tooltips();
        g_no_reminder = false;
    });
}

void TutorLesson_Obj::choose_target()
{
    const logic::Game& game = *tutor()->game();
    const logic::LightingObjNames& names = logic::lighting_obj_names(*game.objs_data_manager());
    if (id() == kHolder) {
        m_target_name = names.compound_name;
        m_text = skin_text("menu/tutor/candlestick");
    } else if (id() == kPart) {
        m_target_name = names.part_name;
        m_text = skin_text("menu/tutor/candle");
    } else {
        // Any id other than 14 and 15 takes the lighter's role.
        m_target_name = names.turn_on_obj_name;
        m_text = skin_text("menu/tutor/match");
    }
    // The scan does not stop at a match, so with several visible objects of that name the last one
    // is kept. With none, m_target stays as it was.
    for (const auto& obj : game.objs())
        if (const auto material = std::dynamic_pointer_cast<logic::MaterialObj>(obj))
            if (material->name() == m_target_name && material->position().visible())
                m_target = material;
}

void TutorLesson_Obj::learn_if_target(const logic::MaterialObj* obj)
{
    if (obj && obj->name() == m_target_name)
        hide_and_learn();
}

bool TutorLesson_Obj::holder_wants_what_player_carries(const logic::MaterialObj& holder)
{
    logic::Game& game = *tutor()->game();
    const logic::LightingObjNames& names = logic::lighting_obj_names(*game.objs_data_manager());
    // The holder's current presentation tells what it lacks: first the part, then, with the part
    // in place, the object that turns it on. m_text is set even when the answer is false.
    const std::string presentation = holder.presentation_curr_name();
    if (presentation == names.compound_presentation_file) {
        m_text = skin_text("menu/tutor/candlestick");
        return game.inventory().contains(names.part_name);
    }
    if (presentation == names.part_presentation_name) {
        m_text = skin_text("menu/tutor/candlestick_with_candle");
        return game.inventory().contains(names.turn_on_obj_name);
    }
    return false;
}

void TutorLesson_Obj::make_tooltips(Tooltips& tooltips)
{
    const std::shared_ptr<logic::MaterialObj> target = m_target.lock();
    // With the default interval of 3, a tooltip closed at clock 40 keeps the lesson quiet until
    // 43.
    if (!target || !is_shown(*target) || clock() < m_reminder_time || is_showing())
        return;
    // This check also sets m_text, so it has to run before show.
    if (id() == kHolder && !holder_wants_what_player_carries(*target))
        return;
    m_pointer_point = shape_centre(*target);
    show(tooltips);
}

void TutorLesson_Obj::show(Tooltips& tooltips)
{
    const std::shared_ptr<logic::MaterialObj> target = m_target.lock();
    if (!target || !m_pointer_point)
        return;
    std::shared_ptr<gui::TutorTooltip> tooltip = lit_tooltip(m_text, *target, *m_pointer_point);
    // The callback keeps a bare pointer to the lesson, so the lesson must still exist when the
    // tooltip closes.
    tooltip->set_on_close([this] {
        if (!g_no_reminder)
            m_reminder_time = clock() + g_remind_interval.value();
    });
    tooltips.push_back(tooltip);
}

} // namespace vantr::game
