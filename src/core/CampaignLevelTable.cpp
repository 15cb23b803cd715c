/*
 * Finds or makes the record for a level id by splitting it into chapter and level numbers that
 * index nested vectors, and stores those vectors as nested counted lists.
 */
#include "core/CampaignLevelTable.h"

#include "core/CampaignBase.h"
#include "logic/ListCount.h"
#include "vantr/Expect.h"

namespace vantr::game::core {

namespace {

// The least a level record takes in the stream.
constexpr std::size_t kRecordBytes = 14;
// The least a chapter takes: its count.
constexpr std::size_t kChapterBytes = 4;

} // namespace

CampaignLevelRecord& CampaignLevelTable::record(const InternedString& level_id)
{
    const math::Point2<int> v = CampaignBase::split_level_id(level_id);
    if (v.x < 0 || v.y < 0) {
        expect_failed("v.x() >= 0 && v.y() >= 0");
        // Reset on each bad id, so values written through an earlier one do not show up.
        m_unkept = CampaignLevelRecord();
        return m_unkept;
    }
    const auto chapter = std::size_t(v.x);
    const auto level = std::size_t(v.y);
    // On an empty table, chapter 2 and level 3 make three chapters, the last with four records.
    // Growing a chapter can move its records, so a reference returned earlier for that chapter may
    // no longer hold.
    if (m_chapters.size() <= chapter)
        m_chapters.resize(chapter + 1);
    std::vector<CampaignLevelRecord>& records = m_chapters[chapter];
    if (records.size() <= level)
        records.resize(level + 1);
    return records[level];
}

void CampaignLevelTable::write(io::OStream& stream) const
{
    logic::write_list(stream, m_chapters, [](io::OStream& out, const std::vector<CampaignLevelRecord>& records) {
        logic::write_list(out, records, [](io::OStream& o, const CampaignLevelRecord& r) { r.write(o); });
    });
}

void CampaignLevelTable::read(io::IStream& stream)
{
    logic::read_list(stream, m_chapters, kChapterBytes, [](io::IStream& in, std::vector<CampaignLevelRecord>& records) {
        logic::read_list(in, records, kRecordBytes, [](io::IStream& i, CampaignLevelRecord& r) { r.read(i); });
    });
}

} // namespace vantr::game::core
