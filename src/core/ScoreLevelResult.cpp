/*
 * Streams a level score and ranks it against others: a record is the base part, a version, then
 * the score, and read takes them in the order write puts them.
 */
#include "core/ScoreLevelResult.h"

#include "vantr/Factory.h"
#include "vantr/IStream.h"
#include "vantr/OStream.h"

namespace vantr::game::core {

namespace {

const Factory<ScoreLevelResult> g_factory("vantr::game::core::ScoreLevelResult");

} // namespace

void ScoreLevelResult::write(io::OStream& stream) const
{
    LevelResultBase::write(stream);
    stream.write_pod4(std::int32_t{0});
    m_score.write(stream);
}

void ScoreLevelResult::read(io::IStream& stream)
{
    LevelResultBase::read(stream);
    std::int32_t version = -1;
    // Under a version other than 0 the score keeps the value it had.
    stream.read_pod4(version);
    if (version == 0)
        m_score.read(stream);
}

bool ScoreLevelResult::equals(const PlayResultI& other) const
{
    const auto* that = dynamic_cast<const ScoreLevelResult*>(&other);
    return that && score() == that->score();
}

bool ScoreLevelResult::worse_than(const PlayResultI& other) const
{
    // A result of another class makes the cast null, so the answer is false.
    const auto* that = dynamic_cast<const ScoreLevelResult*>(&other);
    return that && score() < that->score();
}

} // namespace vantr::game::core
