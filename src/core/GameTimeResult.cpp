/*
 * Turns the score's ranking round for times: 90 is worse than 60, while equal times are not worse
 * than each other.
 */
#include "core/GameTimeResult.h"

#include "vantr/Factory.h"

namespace vantr::game::core {

namespace {

const Factory<GameTimeResult> g_factory("vantr::game::core::GameTimeResult");

} // namespace

bool GameTimeResult::worse_than(const PlayResultI& other) const
{
    const GameScoreResult* that = same_kind(other);
    return that && score() > that->score();
}

} // namespace vantr::game::core
