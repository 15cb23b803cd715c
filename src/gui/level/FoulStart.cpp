/*
 * Carries out the penalty for a foul. start_foul reads the kind from the desktop and hands over to
 * one helper, or straight to the blot. The ghost and score kinds work on the campaign progress of
 * the current level, so without a player or a progress they change nothing.
 */
#include "gui/level/FoulStart.h"

#include "gui/level/CursorHideFoul.h"
#include "gui/level/FoulBlot.h"
#include "gui/level/FoulDesktop.h"

#include "core/CampaignPlayer.h"
#include "core/CampaignProgressBase.h"
#include "core/Foul.h"
#include "core/FoulCursorHideParams.h"
#include "logic/Game.h"
#include "logic/Mission.h"
#include "logic/ScoreEvent.h"
#include "vantr/Expect.h"
#include "lumora/Sounds.h"
#include "lumora/gui/Skin.h"

#include <algorithm>

namespace vantr::game::gui {

namespace {

constexpr char kFoulSound[] = "data//sound//game//foul";
constexpr int kCurrentLevel = 0;

core::CampaignProgressBase* progress_of(core::CampaignPlayer* player)
{
    return player ? player->progress().get() : nullptr;
}

void start_ghost(FoulDesktop& desktop, core::CampaignProgressBase& progress)
{
    if (progress.fouls_left(kCurrentLevel) <= 0)
        return;
    // The foul is spent before the ghost is asked for, so it counts even when the desktop has none
    // to give.
    progress.subtract_fouls_left(kCurrentLevel, 1);
    if (auto ghost = desktop.take_ghost())
        desktop.add_ghost_renderer(std::move(ghost));
}

// Never more than the level's score, and never a gain from a negative value.
void take_score(FoulDesktop& desktop, core::CampaignProgressBase& progress)
{
    // With a value of 50 and a score of 30, 30 is taken, the score reaches 0 and the mission
    // fails. The inner max keeps the upper bound from falling below the lower one, which
    // std::clamp does not allow.
    const int value = lumora::common_skin()->int_value("menu/game/fouls", "value");
    const int taken = std::clamp(value, 0, std::max(0, progress.score(kCurrentLevel)));
    progress.dec_score(taken, logic::foul_penalty);
    const auto& mission = desktop.game().mission();
    if (progress.score(kCurrentLevel) <= 0 && mission)
        mission->fail();
}

void hide_cursor(FoulDesktop& desktop)
{
    // The cast gives null both for missing parameters and for those of another kind; the pointer
    // is then left alone.
    const auto* params = dynamic_cast<const core::FoulCursorHideParams*>(desktop.foul().foul_params());
    if (!params) {
        expect_failed("dynamic_cast<const FoulCursorHideParams*>(session.foul().foul_params())");
        return;
    }
    desktop.cursor_hide().start(desktop.play_time(), params->value);
}

} // namespace

void start_foul(FoulDesktop& desktop)
{
    core::CampaignProgressBase* progress = progress_of(desktop.player());
    switch (desktop.foul().type) {
    case core::foul_ghosts:
        if (progress)
            start_ghost(desktop, *progress);
        break;
    case core::foul_score:
        if (progress)
            take_score(desktop, *progress);
        break;
    case core::foul_cursor_hide:
        hide_cursor(desktop);
        break;
    case core::foul_blot:
        desktop.blot().start();
        break;
    default:
        break;
    }
    lumora::play_sound(kFoulSound);
}

} // namespace vantr::game::gui
