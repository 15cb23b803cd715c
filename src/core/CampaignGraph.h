#pragma once

#include "core/CampaignBase.h"
#include "core/ChapterGraphDescriptor.h"

#include <vector>

namespace vantr::game::core {

// A campaign whose levels open once the levels of their chapter they name
// are completed ("graph").
class CampaignGraph : public CampaignBase
{
public:
    // Reads the whole campaign from the flattened campaign file.
    explicit CampaignGraph(const lumora::XmlAttributesReader& xml = campaign_xml());

    std::unique_ptr<CampaignProgressBase> create_progress() const override;
    const LevelGraphDescriptor& level(const InternedString& level_id) const override;
    std::size_t chapters_num() const override { return m_chapters.size(); }
    const ChapterGraphDescriptor& chapter(std::size_t index) const override { return m_chapters[index]; }

    const std::vector<ChapterGraphDescriptor>& chapters() const { return m_chapters; }

private:
    std::vector<ChapterGraphDescriptor> m_chapters;
};

} // namespace vantr::game::core
