/*
 * Builds a campaign from its XML attributes by passing the campaign_graph type to the base and
 * loading the chapters here, and makes new, still unbound progress of the matching kind. Level
 * lookup goes through the base's find_level and narrows the result.
 */
#include "core/CampaignGraph.h"

#include "core/CampaignGraphProgress.h"
#include "core/NameTables.h"

namespace vantr::game::core {

CampaignGraph::CampaignGraph(const lumora::XmlAttributesReader& xml)
    : CampaignBase(campaign_graph, xml), m_chapters(load_chapters<ChapterGraphDescriptor>(xml))
{
}

std::unique_ptr<CampaignProgressBase> CampaignGraph::create_progress() const
{
    return std::make_unique<CampaignGraphProgress>();
}

const LevelGraphDescriptor& CampaignGraph::level(const InternedString& level_id) const
{
    // Graph chapters and the empty level both hold graph levels.
    return static_cast<const LevelGraphDescriptor&>(
        find_level(level_id, "chapter < chapters().size() && level < chapters()[chapter].levels_num()"));
}

} // namespace vantr::game::core
