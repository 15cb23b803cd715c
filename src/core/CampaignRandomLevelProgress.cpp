/*
 * Keeps one drawn level on offer until it is completed. available_levels draws an id into
 * m_chosen_level when none is held and gives the same id on later calls; action_done empties it
 * once the level's record is completed, so that the next call draws again. The records in
 * m_level_table tell which levels may still be drawn. Table and draw are both streamed after the
 * base's state, and write and read must keep the same order.
 */
#include "core/CampaignRandomLevelProgress.h"

#include "core/CampaignRandomLevel.h"
#include "core/NameTables.h"
#include "platform/system/Rand.h"
#include "vantr/Factory.h"
#include "vantr/IStream.h"
#include "vantr/OStream.h"

namespace vantr::game::core {

namespace {

const Factory<CampaignRandomLevelProgress> g_factory("vantr::game::core::CampaignRandomLevelProgress");

// Logged when the bound campaign is of the other kind.
constexpr const char* kKindCheck = "dynamic_cast<const CampaignRandomLevel*>(&campaign())";

} // namespace

void CampaignRandomLevelProgress::write(io::OStream& stream) const
{
    stream.write_pod1(std::uint8_t{0});
    CampaignProgressBase::write(stream);
    m_level_table.write(stream);
    io::write_interned(stream, m_chosen_level);
}

void CampaignRandomLevelProgress::read(io::IStream& stream)
{
    std::uint8_t version = 0;
    stream.read_pod1(version);
    CampaignProgressBase::read(stream);
    m_level_table.read(stream);
    CampaignBase::read_level_id(stream, m_chosen_level);
}

void CampaignRandomLevelProgress::start_campaign(const CampaignBase& campaign)
{
    CampaignProgressBase::start_campaign(campaign);
    m_level_table.clear();
}

void CampaignRandomLevelProgress::action_done(const InternedString& level_id, std::int32_t action_index)
{
    // The base goes first because it counts the action and may complete the level; testing the
    // record before that would miss the last action.
    CampaignProgressBase::action_done(level_id, action_index);
    if (level_record(level_id).completed)
        m_chosen_level = InternedString();
}

const ChapterDescriptor* CampaignRandomLevelProgress::unfinished_chapter()
{
    const CampaignRandomLevel* random_level = campaign_as<CampaignRandomLevel>(kKindCheck);
    // An index of -1 stands both for a campaign of another kind and for one with no unfinished
    // level, so both give null below.
    const int index = random_level ? first_unfinished_chapter_index() : -1;
    return index < 0 ? nullptr : &random_level->chapter(std::size_t(index));
}

std::vector<InternedString> CampaignRandomLevelProgress::available_levels()
{
    // A drawn level read from a file that names no level of the campaign
    // could never be completed: it is drawn anew.
    if (m_chosen_level.c_str() && !in_campaign(m_chosen_level))
        m_chosen_level = InternedString();
    // A null c_str marks that no level is drawn.
    if (!m_chosen_level.c_str()) {
        const CampaignRandomLevel* random_level = campaign_as<CampaignRandomLevel>(kKindCheck);
        const int c = random_level ? first_unfinished_chapter_index() : -1;
        if (c >= 0) {
            std::vector<InternedString> unfinished;
            for (std::size_t l = 0; l < random_level->chapter(std::size_t(c)).levels_num(); ++l) {
                const InternedString id = CampaignBase::level_id(c, int(l));
                if (!level_record(id).completed)
                    unfinished.push_back(id);
            }
            // The test keeps the modulo from dividing by zero. With 3 unfinished levels and a
            // random 7, 7 % 3 picks index 1.
            if (!unfinished.empty())
                m_chosen_level = unfinished[std::size_t(platform::rand()) % unfinished.size()];
        }
    }
    // Nothing could be drawn: no level is left unfinished, or no random-level campaign is bound.
    if (!m_chosen_level.c_str())
        return {};
    return {m_chosen_level};
}

std::int32_t CampaignRandomLevelProgress::level_action_index(const InternedString& level_id)
{
    return level_record(level_id).action_index_;
}

CampaignLevelRecord& CampaignRandomLevelProgress::level_record(const InternedString& level_id)
{
    return m_level_table.record(level_id);
}

bool CampaignRandomLevelProgress::fits_campaign() const
{
    const CampaignBase* bound = campaign();
    return bound && bound->type() == campaign_random_level;
}

} // namespace vantr::game::core
