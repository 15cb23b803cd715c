/*
 * Declares the level result that adds one integer score, held in a GuardedInt, to its base, with
 * overrides that stream the base part first and compare by score.
 */
#pragma once

#include "core/GuardedInt.h"
#include "core/LevelResultBase.h"

#include <cstdint>
#include <string>

namespace vantr::game::core {

// The score of one play of a level: a higher score ranks first.
class ScoreLevelResult : public LevelResultBase
{
public:
    ScoreLevelResult() = default;
    // Builds the base by its default constructor, so no player name or level id is passed.
    explicit ScoreLevelResult(std::int32_t score) : m_score(score) {}
    ScoreLevelResult(const std::string& player_name, const std::string& level_id, std::int32_t score)
        : LevelResultBase(player_name, level_id), m_score(score)
    {
    }

    std::int32_t score() const { return m_score.get(); }

    void write(io::OStream& stream) const override;
    void read(io::IStream& stream) override;
    bool equals(const PlayResultI& other) const override;
    bool worse_than(const PlayResultI& other) const override;

private:
    GuardedInt m_score;
};

} // namespace vantr::game::core
