/*
 * Turns one game action into one lesson: the handler only raises a flag, and a later make_tooltips
 * builds the tooltip. The flag stays up, so the lesson can be offered until closing its tooltip
 * learns it.
 */
#include "gui/level/TutorLessonByEvent.h"

#include "gui/level/TutorTooltip.h"

namespace vantr::game {

TutorLessonByEvent::TutorLessonByEvent(int id, int action, std::string text_key)
    : TutorLesson(id), m_action(action), m_text_key(std::move(text_key))
{
}

void TutorLessonByEvent::on_attached()
{
    subscribe(m_action, [this](logic::GameAction&) { m_event_seen = true; });
}

void TutorLessonByEvent::make_tooltips(Tooltips& tooltips)
{
    if (m_event_seen && !is_showing())
        show(tooltips);
}

void TutorLessonByEvent::show(Tooltips& tooltips)
{
    std::shared_ptr<gui::TutorTooltip> tooltip = plain_tooltip(skin_text(m_text_key));
    learn_on_close(*tooltip);
    tooltips.push_back(tooltip);
}

} // namespace vantr::game
