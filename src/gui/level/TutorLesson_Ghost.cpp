/*
 * Action 13 raises a flag; the next make_tooltips gives a plain tooltip and learns the lesson at
 * once, without waiting for it to close.
 */
#include "gui/level/TutorLesson_Ghost.h"

#include "gui/level/TutorTooltip.h"

namespace vantr::game {

TutorLesson_Ghost::TutorLesson_Ghost() : TutorLesson(10)
{
}

void TutorLesson_Ghost::on_attached()
{
    subscribe(13, [this](logic::GameAction&) { m_ghost_seen = true; });
}

void TutorLesson_Ghost::make_tooltips(Tooltips& tooltips)
{
    if (!m_ghost_seen)
        return;
    learn();
    tooltips.push_back(plain_tooltip(skin_text("menu/tutor/ghost")));
}

} // namespace vantr::game
