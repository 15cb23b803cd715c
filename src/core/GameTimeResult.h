#pragma once

#include "core/GameScoreResult.h"

namespace vantr::game::core {

// A time in the best-results table: the stream form of a score, but a
// longer time ranks lower.
class GameTimeResult : public GameScoreResult
{
public:
    using GameScoreResult::GameScoreResult;

    bool worse_than(const PlayResultI& other) const override;
};

} // namespace vantr::game::core
