#pragma once

namespace vantr::game::logic {

// What a score change is for. The first five add to the score, the last
// three take from it; the campaign progress refuses a kind given to the
// wrong one of its two operations.
enum ScoreEvent
{
    level_prize = 0,
    bonus_good_clicks = 1,
    bonus_without_tips = 2,
    bonus_task = 3,
    take_coins = 4,
    foul_penalty = 5,
    tip_price = 6,
    trophy_price = 7,
};

} // namespace vantr::game::logic
