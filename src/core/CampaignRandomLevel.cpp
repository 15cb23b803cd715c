/*
 * Loads the chapters of a random-level campaign once, at construction, then answers level lookups
 * from them and makes the matching kind of progress.
 */
#include "core/CampaignRandomLevel.h"

#include "core/CampaignRandomLevelProgress.h"
#include "core/NameTables.h"

namespace vantr::game::core {

CampaignRandomLevel::CampaignRandomLevel(const lumora::XmlAttributesReader& xml)
    : CampaignBase(campaign_random_level, xml), m_chapters(load_chapters<ChapterDescriptorArray>(xml))
{
}

std::unique_ptr<CampaignProgressBase> CampaignRandomLevel::create_progress() const
{
    // The new progress knows no campaign yet; bind gives it one.
    return std::make_unique<CampaignRandomLevelProgress>();
}

const LevelDescriptor& CampaignRandomLevel::level(const InternedString& level_id) const
{
    return find_level(level_id, "chapter < m->chapters.size() && level < m->chapters[chapter].levels.size()");
}

} // namespace vantr::game::core
