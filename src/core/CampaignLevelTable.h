#pragma once

#include "core/CampaignLevelRecord.h"
#include "vantr/InternedString.h"

#include <vector>

namespace vantr::game::core {

// A player's level records by chapter and level number. Records exist only
// for the levels asked for; the table grows on demand and does not depend
// on the campaign's size.
class CampaignLevelTable
{
public:
    // The record of a level id, created (with any missing before it) when
    // missing. An id with a negative number is logged and gets a record
    // that is not kept.
    CampaignLevelRecord& record(const InternedString& level_id);

    void clear() { m_chapters.clear(); }
    const std::vector<std::vector<CampaignLevelRecord>>& chapters() const { return m_chapters; }

    // The number of chapters, then per chapter its number of records and the records.
    void write(io::OStream& stream) const;
    void read(io::IStream& stream);

private:
    std::vector<std::vector<CampaignLevelRecord>> m_chapters;
    CampaignLevelRecord m_unkept;
};

} // namespace vantr::game::core
