/*
 * Shows a plain tooltip as soon as make_tooltips finds none showing, and keeps the tutor's host
 * paused until it is closed. The close also learns the lesson.
 */
#include "gui/level/TutorLesson_TrophyRoom.h"

#include "gui/level/TutorTooltip.h"

namespace vantr::game {

TutorLesson_TrophyRoom::TutorLesson_TrophyRoom() : TutorLesson(22)
{
}

void TutorLesson_TrophyRoom::make_tooltips(Tooltips& tooltips)
{
    if (!is_showing())
        show(tooltips);
}

std::wstring TutorLesson_TrophyRoom::text() const
{
    return skin_text("menu/tutor/TutorLesson_TrophyRoom");
}

void TutorLesson_TrophyRoom::show(Tooltips& tooltips)
{
    std::shared_ptr<gui::TutorTooltip> tooltip = plain_tooltip(text());
    learn_on_close(*tooltip);
    tooltip->pause_while_shown(tutor());
    tooltips.push_back(tooltip);
}

} // namespace vantr::game
