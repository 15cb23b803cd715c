#pragma once

#include "core/CampaignLevelTable.h"
#include "core/CampaignProgressBase.h"

namespace vantr::game::core {

// The progress through a random-level campaign: one level is open at a
// time, drawn among the unfinished levels of the first unfinished chapter
// and kept, saves included, until it is completed.
class CampaignRandomLevelProgress : public CampaignProgressBase
{
public:
    void write(io::OStream& stream) const override;
    void read(io::IStream& stream) override;

    void start_campaign(const CampaignBase& campaign) override;
    // A completed level's draw is spent: the next offer draws anew.
    void action_done(const InternedString& level_id, std::int32_t action_index) override;
    const ChapterDescriptor* unfinished_chapter() override;
    std::vector<InternedString> available_levels() override;
    std::int32_t level_action_index(const InternedString& level_id) override;
    CampaignLevelRecord& level_record(const InternedString& level_id) override;
    bool fits_campaign() const override;

    const CampaignLevelTable& level_table() const { return m_level_table; }
    const InternedString& chosen_level() const { return m_chosen_level; }

private:
    CampaignLevelTable m_level_table;
    InternedString m_chosen_level;
};

} // namespace vantr::game::core
