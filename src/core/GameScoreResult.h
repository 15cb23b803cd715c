#pragma once

#include "core/GuardedInt.h"
#include "core/PlayResultI.h"

#include <cstdint>

namespace vantr::game::core {

// A campaign score in the best-results table: a higher score ranks first.
class GameScoreResult : public PlayResultI
{
public:
    GameScoreResult() = default;
    explicit GameScoreResult(std::int32_t score) : m_score(score) {}

    std::int32_t score() const { return m_score.get(); }

    void write(io::OStream& stream) const override;
    void read(io::IStream& stream) override;
    bool equals(const PlayResultI& other) const override;
    bool worse_than(const PlayResultI& other) const override;

protected:
    // The other's value, when it is a result of this kind.
    static const GameScoreResult* same_kind(const PlayResultI& other);

private:
    GuardedInt m_score;
};

} // namespace vantr::game::core
