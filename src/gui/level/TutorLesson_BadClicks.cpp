/*
 * Compares the game's error meter with a mark just below the foul, and uses the answer both to
 * give the tooltip and to hold clicks back while the lesson is active.
 */
#include "gui/level/TutorLesson_BadClicks.h"

#include "gui/level/Tutor.h"
#include "gui/level/TutorTooltip.h"
#include "logic/ErrorMeter.h"
#include "logic/Game.h"
#include "lumora/ConfigValueReadOnly.h"

namespace vantr::game {

namespace {

const lumora::ConfigValueReadOnly<float> g_click_error("bad_clicks/@click_error", 2.0f);
const lumora::ConfigValueReadOnly<float> g_error_for_foul("bad_clicks/@error_for_foul", 5.0f);

} // namespace

TutorLesson_BadClicks::TutorLesson_BadClicks() : TutorLesson(0)
{
}

bool TutorLesson_BadClicks::meter_reached() const
{
    const logic::Game* game = tutor()->game();
    // With the defaults the mark is 5.0 - 2.0 = 3.0. Without a game it is never reached, so clicks
    // count.
    return game && game->error_meter().error() >= g_error_for_foul.value() - g_click_error.value();
}

void TutorLesson_BadClicks::make_tooltips(Tooltips& tooltips)
{
    if (!meter_reached())
        return;
    // Learned on showing, not on closing: from here click_counts is true again.
    learn();
    std::shared_ptr<gui::TutorTooltip> tooltip = plain_tooltip(skin_text("menu/tutor/bad_clicks"));
    tooltip->pause_while_shown(tutor());
    tooltips.push_back(tooltip);
}

bool TutorLesson_BadClicks::click_counts() const
{
    return !(is_active() && meter_reached());
}

} // namespace vantr::game
