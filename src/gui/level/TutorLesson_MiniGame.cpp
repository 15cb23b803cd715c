/*
 * Teaches the mini-game type that the lesson id selects, and gives no tooltips while the tutor
 * hosts another. Actions 18, 20 and 22 close the tooltip and learn the lesson; 19 and 21, like
 * closing the tooltip, only move the reminder time on.
 */
#include "gui/level/TutorLesson_MiniGame.h"

#include "gui/level/Tutor.h"
#include "gui/level/TutorTooltip.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/gui/MiniGameBase.h"

namespace vantr::game {

namespace {

const lumora::ConfigValueReadOnly<float> g_remind_interval("tutor/@remind_interval", 3.0f);

std::string game_type_of(int id)
{
    switch (id) {
    case 6:
        return "gears";
    case 7:
        return "froblin";
    case 8:
        return "puzzle";
    // Takes 9, and any other id not listed above.
    default:
        return "pipe";
    }
}

} // namespace

TutorLesson_MiniGame::TutorLesson_MiniGame(int id) : TutorLesson(id), m_game_type(game_type_of(id))
{
}

void TutorLesson_MiniGame::on_attached()
{
    for (int action : {18, 20, 22})
        subscribe(action, [this](logic::GameAction&) { learn_in_my_game(); });
    for (int action : {19, 21})
        subscribe(action, [this](logic::GameAction&) { remind(); });
}

bool TutorLesson_MiniGame::hosts_my_game() const
{
    return tutor()->mini_game_type() == m_game_type;
}

void TutorLesson_MiniGame::learn_in_my_game()
{
    // Lessons of this class subscribe to the same actions, so without this test success in one
    // game would also learn the lessons of the others.
    if (hosts_my_game())
        hide_and_learn();
}

void TutorLesson_MiniGame::remind()
{
    // An event at 30 seconds of play moves the reminder to 33 by default.
    if (const lumora::MiniGameBase* game = tutor()->mini_game())
        m_reminder_time = game->play_time() + g_remind_interval.value();
}

void TutorLesson_MiniGame::make_tooltips(Tooltips& tooltips)
{
    // The reminder starts at 0, so it does not delay the first tooltip.
    if (hosts_my_game() && clock() >= m_reminder_time && !is_showing())
        show(tooltips);
}

void TutorLesson_MiniGame::show(Tooltips& tooltips)
{
    std::shared_ptr<gui::TutorTooltip> tooltip = plain_tooltip(skin_text("menu/tutor/" + m_game_type));
    remind_on_close(*tooltip, m_reminder_time, g_remind_interval.value());
    tooltips.push_back(tooltip);
}

} // namespace vantr::game
