#pragma once

// The dark room played by the player's clicks in the second chapter's run:
// its lamp lit and its torch taken before the search, the task list's
// objects found, the bonus task that comes up on the way taken in turn.

#include "InputScript.h"

#include <memory>

namespace maintest {

// The prize of the dark room's bonus task, as its level file gives it.
inline constexpr int kDarkRoomBonusPrize = 300;

// What the run saw in the dark room: the lamp lit, the torch carried, the
// bonus task offered (a group on show) and earned (the group completed),
// and how much the player's score rose on the take that completed it (the
// take's own coins and the task's prize).
struct DarkRoomSeen
{
    bool lamp_lit = false;
    bool torch_carried = false;
    bool bonus_offered = false;
    bool bonus_earned = false;
    int bonus_score_rise = 0;
};

// Where a click lights what the dark room's search needs: the lamp while
// it is out, then the torch while it lies on the floor; (0, 0) once both
// are done or while no level runs.
vantr::math::Point2<int> light_needed(vantr::game::GameApp& app);

// From the map into the dark room and through it by clicks until `after`
// holds, then a screenshot of what follows with the pointer at rest;
// `seen` follows the room's lights and its bonus task meanwhile.
InputScript& play_the_dark_room(InputScript& script, InputScript::Condition after,
                                const std::shared_ptr<DarkRoomSeen>& seen);

} // namespace maintest
