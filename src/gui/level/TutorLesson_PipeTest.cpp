/*
 * Shows a plain tooltip in the "pipe_move" mini-game after event 45 has arrived. The event only
 * raises a flag, which make_tooltips polls together with the game type; closing the tooltip learns
 * the lesson.
 */
#include "gui/level/TutorLesson_PipeTest.h"

#include "gui/level/Tutor.h"
#include "gui/level/TutorTooltip.h"

namespace vantr::game {

TutorLesson_PipeTest::TutorLesson_PipeTest() : TutorLesson(24)
{
}

void TutorLesson_PipeTest::on_attached()
{
    subscribe(45, [this](logic::GameAction&) { m_event_seen = true; });
}

void TutorLesson_PipeTest::make_tooltips(Tooltips& tooltips)
{
    if (tutor()->mini_game_type() == "pipe_move" && m_event_seen && !is_showing())
        show(tooltips);
}

void TutorLesson_PipeTest::show(Tooltips& tooltips)
{
    std::shared_ptr<gui::TutorTooltip> tooltip = plain_tooltip(skin_text("menu/tutor/TutorLesson_PipeTest"));
    learn_on_close(*tooltip);
    tooltips.push_back(tooltip);
}

} // namespace vantr::game
