#pragma once

#include "core/CampaignLevelTable.h"
#include "core/CampaignProgressBase.h"

namespace vantr::game::core {

// The progress through a graph campaign: every unfinished level whose
// activation levels are completed is open at once, from the first chapter
// that has any.
class CampaignGraphProgress : public CampaignProgressBase
{
public:
    void write(io::OStream& stream) const override;
    void read(io::IStream& stream) override;

    void start_campaign(const CampaignBase& campaign) override;
    const ChapterDescriptor* unfinished_chapter() override;
    std::vector<InternedString> available_levels() override;
    std::int32_t level_action_index(const InternedString& level_id) override;
    CampaignLevelRecord& level_record(const InternedString& level_id) override;
    bool fits_campaign() const override;

    const CampaignLevelTable& level_table() const { return m_level_table; }

private:
    CampaignLevelTable m_level_table;
};

} // namespace vantr::game::core
