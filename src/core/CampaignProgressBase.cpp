/*
 * Carries out the part of campaign progress that does not depend on the campaign's kind: the
 * current level, playing time, items, points and the list of done actions. Per-level records are
 * reached through the level_record override, which may create them. bind supplies the campaign and
 * the sender; then come enter_level, action_done for each action in turn, and leave_level. Most
 * score changes touch three tallies together, the current level's record, m_points and
 * m_total_score, and start_level_anew takes them back together.
 */
#include "core/CampaignProgressBase.h"

#include "core/CampaignBase.h"
#include "logic/GameAction.h"
#include "logic/GamePacketSender.h"
#include "logic/ListCount.h"
#include "logic/ScoreEvent.h"
#include "vantr/Expect.h"
#include "vantr/IStream.h"
#include "vantr/OStream.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/gui/Skin.h"

#include <algorithm>

namespace vantr::game::core {

namespace {

const lumora::ConfigValueReadOnly<bool> g_score_initial_infinity("debug/@score_initial_infinity", false);

// The game actions the progress publishes.
constexpr int kCampaignComplete = 26;
constexpr int kLevelLeft = 37;

// The least an item and a done action take in the stream.
constexpr std::size_t kItemBytes = 9;
// An item takes a version byte, a name length and a count, 1 + 4 + 4; a done action takes an id's
// length and an index, 4 + 4.
constexpr std::size_t kDoneActionBytes = 8;

} // namespace

CampaignProgressBase::~CampaignProgressBase() = default;

void CampaignProgressBase::write(io::OStream& stream) const
{
    // Version 1 says that the done actions follow at the end; read stops before them for version
    // 0.
    stream.write_pod1(std::uint8_t{1});
    io::write_interned(stream, m_level_id_curr);
    stream.write_pod4(m_total_time);
    logic::write_list(stream, m_items, [](io::OStream& out, const InventoryItem& item) {
        out.write_pod1(std::uint8_t{0});
        io::write_string(out, item.name);
        out.write_pod4(item.count);
    });
    stream.write_pod4(m_extra_count);
    stream.write_pod4(m_fouls_left);
    stream.write_pod4(m_points);
    stream.write_pod4(m_total_score);
    logic::write_list(stream, m_done_actions, [](io::OStream& out, const DoneAction& done) {
        io::write_interned(out, done.first);
        out.write_pod4(done.second);
    });
}

void CampaignProgressBase::read(io::IStream& stream)
{
    std::uint8_t version = 0;
    stream.read_pod1(version);
    CampaignBase::read_level_id(stream, m_level_id_curr);
    stream.read_pod4(m_total_time);
    logic::read_list(stream, m_items, kItemBytes, [](io::IStream& in, InventoryItem& item) {
        std::uint8_t item_version = 0;
        in.read_pod1(item_version);
        io::read_string(in, item.name);
        in.read_pod4(item.count);
    });
    stream.read_pod4(m_extra_count);
    stream.read_pod4(m_fouls_left);
    stream.read_pod4(m_points);
    stream.read_pod4(m_total_score);
    if (version == 0) {
        m_done_actions.clear();  // kept only from version 1 on
        return;
    }
    logic::read_list(stream, m_done_actions, kDoneActionBytes, [](io::IStream& in, DoneAction& done) {
        CampaignBase::read_level_id(in, done.first);
        in.read_pod4(done.second);
    });
    // An entry without a level id names no action, so it is dropped once the whole list has been
    // read.
    std::erase_if(m_done_actions, [](const DoneAction& done) { return !done.first.c_str(); });
}

void CampaignProgressBase::start_campaign(const CampaignBase& campaign)
{
    m_campaign = &campaign;
    m_level_id_curr = InternedString();
    m_total_time = 0;
    m_items.clear();
    m_extra_count = 0;
    m_fouls_left = std::int32_t(campaign.num_fouls_for_level());
    m_points = lumora::common_skin()->int_value("menu/game", "score_initial");
    m_total_score = 0;
    m_done_actions.clear();
    // Placed last so that the switch replaces the score taken from the skin.
    if (g_score_initial_infinity.value())
        m_points = 1000000000;
}

void CampaignProgressBase::enter_level(const InternedString& level_id)
{
    m_level_id_curr = level_id;
}

void CampaignProgressBase::leave_level(const InternedString& level_id)
{
    // Sent first, while m_level_id_curr still names the level being left.
    announce(kLevelLeft);
    if (!(m_level_id_curr == level_id))
        expect_failed("level_id_curr() == level_id");
    m_level_id_curr = InternedString();
}

void CampaignProgressBase::action_started(const InternedString&, std::int32_t)
{
}

void CampaignProgressBase::action_done(const InternedString& level_id, std::int32_t action_index)
{
    if (!(m_level_id_curr == level_id))
        expect_failed("level_id_curr() == level_id_base");
    if (level_action_index(level_id) != action_index)
        expect_failed("level_action_index(level_id_base) == action_index");
    const CampaignBase* bound = campaign();
    const std::size_t actions = bound ? bound->level(level_id).actions.size() : 0;
    CampaignLevelRecord& record = level_record(level_id);
    if (action_index != record.action_index_) {
        expect_failed("action_index == action_index_");
    } else {
        // For a level with three actions, finishing index 2 raises action_index_ to 3, which
        // equals the count and completes the level. Without a campaign the count is 0, which a
        // record counting up from 0 cannot match.
        ++record.action_index_;
        if (std::size_t(record.action_index_) == actions)
            record.completed = true;
    }
    m_done_actions.emplace_back(level_id, action_index);
    // Without a campaign nothing can tell whether the campaign is complete.
    if (bound && !unfinished_chapter())
        announce(kCampaignComplete);
}

void CampaignProgressBase::action_failed(const InternedString&, std::int32_t)
{
}

// Items are matched by name alone; adding "torch" twice leaves one entry with count 2, and
// remove_item erases the entry once the count reaches 0.
void CampaignProgressBase::add_item(int, const std::string& name)
{
    const auto found =
        std::find_if(m_items.begin(), m_items.end(), [&](const InventoryItem& item) { return item.name == name; });
    if (found != m_items.end())
        ++found->count;
    else
        m_items.push_back({name, 1});
}

bool CampaignProgressBase::remove_item(int, const std::string& name)
{
    const auto found =
        std::find_if(m_items.begin(), m_items.end(), [&](const InventoryItem& item) { return item.name == name; });
    if (found == m_items.end())
        return false;
    if (--found->count <= 0)
        m_items.erase(found);
    return true;
}

int CampaignProgressBase::score(int kind) const
{
    // The kind chooses a tally here, not an event: the current level's score, m_points or
    // m_total_score.
    switch (kind) {
    case logic::level_prize: {
        // Asking for a record creates a default one: the table is filled on
        // demand, so this changes nothing the player could see.
        const CampaignLevelRecord* record = const_cast<CampaignProgressBase*>(this)->current_record();
        return record ? record->score : 0;
    }
    case logic::bonus_good_clicks:
        return m_points;
    case logic::bonus_without_tips:
        return m_total_score;
    default:
        return 0;
    }
}

void CampaignProgressBase::inc_score(int amount, int kind)
{
    // Kinds are compared by number, so this relies on the order of the enumeration: losses run
    // from foul_penalty to trophy_price, and dec_score expects gains from level_prize to
    // take_coins.
    if (kind >= logic::foul_penalty && kind <= logic::trophy_price) {
        expect_failed("inc_score for dec_score event");
        return;
    }
    if (kind < logic::level_prize || kind > logic::trophy_price)
        return;
    m_points += amount;
    m_total_score += amount;
    // Outside a level only the points and the total change; current_record reports the missing
    // level.
    if (CampaignLevelRecord* record = current_record())
        record->score += amount;
}

void CampaignProgressBase::dec_score(int amount, int kind)
{
    if (kind >= logic::level_prize && kind <= logic::take_coins) {
        expect_failed("dec_score for inc_score event");
        return;
    }
    // Buying a trophy spends points only: with 500 points and a total of 800, a price of 200
    // leaves 300 and 800.
    if (kind == logic::trophy_price) {
        m_points -= amount;
        return;
    }
    if (kind != logic::foul_penalty && kind != logic::tip_price)
        return;
    if (CampaignLevelRecord* record = current_record())
        record->score -= amount;
    m_total_score -= amount;
    m_points -= amount;
}

bool CampaignProgressBase::bind(const CampaignBase* campaign, logic::GamePacketSender* sender)
{
    m_campaign = campaign;
    m_packets_sender = sender;
    const bool fits = fits_campaign();
    // Stored progress may name a level the campaign does not have; it is cleared so that later
    // calls do not look it up.
    if (fits && m_level_id_curr.c_str() && !in_campaign(m_level_id_curr))
        m_level_id_curr = InternedString();
    return fits;
}

void CampaignProgressBase::add_time(float seconds)
{
    m_total_time += seconds;
    // Time outside a level counts towards the total only.
    if (m_level_id_curr.c_str())
        level_record(m_level_id_curr).time += seconds;
}

void CampaignProgressBase::start_level_anew(const InternedString& level_id, const CampaignLevelRecord& at_start)
{
    if (!m_level_id_curr.c_str() || !(m_level_id_curr == level_id))
        return;
    CampaignLevelRecord& record = level_record(level_id);
    // Only the net gain since the start is taken back: from 100 to 350 is 250, so 900 points
    // become 650. Trophy prices do not enter the record, so they stay spent. at_start has to be a
    // copy, since a reference to the live record would make the gain 0.
    const std::int32_t won = record.score - at_start.score;
    m_points -= won;
    m_total_score -= won;
    record.score = at_start.score;
    record.time = at_start.time;
}

const CampaignBase* CampaignProgressBase::campaign() const
{
    VANTR_EXPECT(m_campaign);
    return m_campaign;
}

// Chapters without levels are passed over. Minus one means either no campaign or nothing
// unfinished, which is why action_done tests for the campaign first.
int CampaignProgressBase::first_unfinished_chapter_index()
{
    const CampaignBase* bound = campaign();
    if (!bound)
        return -1;
    for (std::size_t c = 0; c < bound->chapters_num(); ++c)
        for (std::size_t l = 0; l < bound->chapter(c).levels_num(); ++l)
            if (!level_record(CampaignBase::level_id(int(c), int(l))).completed)
                return int(c);
    return -1;
}

bool CampaignProgressBase::in_campaign(const InternedString& level_id) const
{
    // Uses m_campaign directly, since campaign() would report a missing one; here that simply
    // gives false.
    const std::vector<InternedString> ids = m_campaign ? m_campaign->level_ids() : std::vector<InternedString>();
    return std::find(ids.begin(), ids.end(), level_id) != ids.end();
}

void CampaignProgressBase::announce(int action_id) const
{
    if (!VANTR_EXPECT(m_packets_sender))
        return;
    logic::GameAction action(action_id);
    m_packets_sender->send(action);
}

CampaignLevelRecord* CampaignProgressBase::current_record()
{
    if (!m_level_id_curr.c_str()) {
        expect_failed("!m_level_id_curr.empty()");
        return nullptr;
    }
    return &level_record(m_level_id_curr);
}

} // namespace vantr::game::core
