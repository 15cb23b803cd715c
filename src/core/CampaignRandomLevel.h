#pragma once

#include "core/CampaignBase.h"
#include "core/ChapterDescriptorArray.h"

#include <vector>

namespace vantr::game::core {

// A campaign that offers one level at a time, drawn among the unfinished
// levels of the first unfinished chapter ("random_level").
class CampaignRandomLevel : public CampaignBase
{
public:
    // Reads the whole campaign from the flattened campaign file.
    explicit CampaignRandomLevel(const lumora::XmlAttributesReader& xml = campaign_xml());

    std::unique_ptr<CampaignProgressBase> create_progress() const override;
    const LevelDescriptor& level(const InternedString& level_id) const override;
    std::size_t chapters_num() const override { return m_chapters.size(); }
    const ChapterDescriptorArray& chapter(std::size_t index) const override { return m_chapters[index]; }

    const std::vector<ChapterDescriptorArray>& chapters() const { return m_chapters; }

private:
    std::vector<ChapterDescriptorArray> m_chapters;
};

} // namespace vantr::game::core
