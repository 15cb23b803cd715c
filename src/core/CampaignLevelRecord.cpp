/*
 * Gives a level record its starting score and its stream form, in which read must mirror write
 * field by field.
 */
#include "core/CampaignLevelRecord.h"

#include "vantr/IStream.h"
#include "vantr/OStream.h"
#include "lumora/ConfigValueReadOnly.h"

namespace vantr::game::core {

namespace {

const lumora::ConfigValueReadOnly<bool> g_score_initial_infinity("debug/@score_initial_infinity", false);

} // namespace

CampaignLevelRecord::CampaignLevelRecord() : score(g_score_initial_infinity.value() ? 1000000000 : 0)
{
}

// One version byte, one flag byte and three 4-byte values make 14 bytes, the figure
// CampaignLevelTable.cpp uses as kRecordBytes. action_index_ comes last, unlike its place in the
// struct.
void CampaignLevelRecord::write(io::OStream& stream) const
{
    stream.write_pod1(std::uint8_t{0});
    stream.write_pod1(std::uint8_t(completed));
    stream.write_pod4(score);
    stream.write_pod4(time);
    stream.write_pod4(action_index_);
}

void CampaignLevelRecord::read(io::IStream& stream)
{
    std::uint8_t version = 0;
    stream.read_pod1(version);
    stream.read_pod1(completed);
    stream.read_pod4(score);
    stream.read_pod4(time);
    stream.read_pod4(action_index_);
}

} // namespace vantr::game::core
