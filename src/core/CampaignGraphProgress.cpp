/*
 * Tracks which levels of a graph campaign are done and works out which are open. Per-level state
 * sits in one table reached through level_record, which the base class also calls for scores,
 * times and completion. The campaign must be bound before levels are worked out; one of another
 * kind yields no chapter and no levels.
 */
#include "core/CampaignGraphProgress.h"

#include "core/CampaignGraph.h"
#include "core/NameTables.h"
#include "vantr/Factory.h"
#include "vantr/IStream.h"
#include "vantr/OStream.h"

namespace vantr::game::core {

namespace {

const Factory<CampaignGraphProgress> g_factory("vantr::game::core::CampaignGraphProgress");

// Logged when the bound campaign is of the other kind.
constexpr const char* kKindCheck = "dynamic_cast<const CampaignGraph*>(&campaign())";

} // namespace

// The leading byte is this class's own version; the base block that follows starts with another.
// read takes the parts in the same order.
void CampaignGraphProgress::write(io::OStream& stream) const
{
    stream.write_pod1(std::uint8_t{0});
    CampaignProgressBase::write(stream);
    m_level_table.write(stream);
}

void CampaignGraphProgress::read(io::IStream& stream)
{
    std::uint8_t version = 0;
    stream.read_pod1(version);
    CampaignProgressBase::read(stream);
    m_level_table.read(stream);
}

void CampaignGraphProgress::start_campaign(const CampaignBase& campaign)
{
    CampaignProgressBase::start_campaign(campaign);
    m_level_table.clear();
}

const ChapterDescriptor* CampaignGraphProgress::unfinished_chapter()
{
    const CampaignGraph* graph = campaign_as<CampaignGraph>(kKindCheck);
    // Minus one stands for a campaign of the other kind as well as for one with every level
    // completed, so both return null.
    const int index = graph ? first_unfinished_chapter_index() : -1;
    return index < 0 ? nullptr : &graph->chapter(std::size_t(index));
}

std::vector<InternedString> CampaignGraphProgress::available_levels()
{
    std::vector<InternedString> open;
    const CampaignGraph* graph = campaign_as<CampaignGraph>(kKindCheck);
    if (!graph)
        return open;
    // The stop condition is tested between chapters, so a chapter's open levels are all collected
    // before the search ends. With level 1 needing level 0 and level 2 needing both, a fresh
    // chapter opens 0, then 1, then 2 as each is completed.
    for (std::size_t c = 0; c < graph->chapters_num() && open.empty(); ++c) {
        const ChapterGraphDescriptor& chapter = graph->chapter(c);
        for (std::size_t l = 0; l < chapter.levels.size(); ++l) {
            const InternedString id = CampaignBase::level_id(int(c), int(l));
            if (level_record(id).completed)
                continue;
            bool activated = true;
            for (const std::int32_t needed : chapter.levels[l].levels_for_activation) {
                // A level the chapter does not have is never completed; its
                // record, made on demand, could ask for more memory than there is.
                const bool beyond = needed >= 0 && std::size_t(needed) >= chapter.levels.size();
                activated = activated && !beyond && level_record(CampaignBase::level_id(int(c), needed)).completed;
            }
            if (activated)
                open.push_back(id);
        }
    }
    return open;
}

std::int32_t CampaignGraphProgress::level_action_index(const InternedString& level_id)
{
    return level_record(level_id).action_index_;
}

CampaignLevelRecord& CampaignGraphProgress::level_record(const InternedString& level_id)
{
    return m_level_table.record(level_id);
}

bool CampaignGraphProgress::fits_campaign() const
{
    const CampaignBase* bound = campaign();
    return bound && bound->type() == campaign_graph;
}

} // namespace vantr::game::core
