/*
 * Streams a guarded score behind a version number and ranks it against other results. Both
 * comparisons go through same_kind, so a result of an unrelated class is neither equal nor worse.
 */
#include "core/GameScoreResult.h"

#include "vantr/Factory.h"
#include "vantr/IStream.h"
#include "vantr/OStream.h"

namespace vantr::game::core {

namespace {

const Factory<GameScoreResult> g_factory("vantr::game::core::GameScoreResult");

} // namespace

void GameScoreResult::write(io::OStream& stream) const
{
    stream.write_pod4(std::int32_t{0});
    m_score.write(stream);
}

void GameScoreResult::read(io::IStream& stream)
{
    // Starts at a number that is no known version, so a read that leaves it unset does not pass
    // for version 0.
    std::int32_t version = -1;
    stream.read_pod4(version);
    if (version == 0)
        m_score.read(stream);
}

bool GameScoreResult::equals(const PlayResultI& other) const
{
    const GameScoreResult* that = same_kind(other);
    return that && score() == that->score();
}

bool GameScoreResult::worse_than(const PlayResultI& other) const
{
    const GameScoreResult* that = same_kind(other);
    return that && score() < that->score();
}

const GameScoreResult* GameScoreResult::same_kind(const PlayResultI& other)
{
    // The cast accepts derived classes too.
    return dynamic_cast<const GameScoreResult*>(&other);
}

} // namespace vantr::game::core
