#pragma once

#include "core/CampaignLevelRecord.h"
#include "logic/CampaignProgressData.h"
#include "logic/InventoryItem.h"
#include "vantr/Expect.h"
#include "vantr/InternedString.h"
#include "vantr/Object.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace vantr::game::logic {
class GamePacketSender;
}

namespace vantr::game::core {

class CampaignBase;
class ChapterDescriptor;

using InventoryItem = logic::InventoryItem;

// One player's way through the campaign: the level being played, the time,
// the carried items, the fouls left, the points and the campaign score, and
// the level actions done. It applies every score change of the game, says
// when a level and when the whole campaign is complete (game action 26),
// and announces each level left (game action 37). The level logic sees it
// through CampaignProgressData; its two kinds keep the per-level records.
class CampaignProgressBase : public io::Object, public logic::CampaignProgressData
{
public:
    // A level action done: the level's id and the action's index in it.
    using DoneAction = std::pair<InternedString, std::int32_t>;

    ~CampaignProgressBase() override;

    void write(io::OStream& stream) const override;
    void read(io::IStream& stream) override;

    // Starts afresh in `campaign`: no level, no time, no items, no actions
    // done, the campaign's fouls per level and the skin's initial points.
    virtual void start_campaign(const CampaignBase& campaign);
    virtual void enter_level(const InternedString& level_id);
    // Announces the level left (action 37) and closes it.
    virtual void leave_level(const InternedString& level_id);
    virtual void action_started(const InternedString& level_id, std::int32_t action_index);
    // Counts the action in its level's record, completing the level with its
    // last action; announces the campaign complete (action 26) when no level
    // is left unfinished.
    virtual void action_done(const InternedString& level_id, std::int32_t action_index);
    virtual void action_failed(const InternedString& level_id, std::int32_t action_index);
    // The first chapter with a level not completed; null when none is left.
    virtual const ChapterDescriptor* unfinished_chapter() = 0;
    // The levels the player may start now.
    virtual std::vector<InternedString> available_levels() = 0;
    virtual std::int32_t level_action_index(const InternedString& level_id) = 0;
    // The level's record, created when missing.
    virtual CampaignLevelRecord& level_record(const InternedString& level_id) = 0;
    // Whether this kind of progress fits the kind of the bound campaign.
    virtual bool fits_campaign() const = 0;

    const Items& items(int) const override { return m_items; }
    void add_item(int, const std::string& name) override;
    bool remove_item(int, const std::string& name) override;
    int extra_count(int) const override { return m_extra_count; }
    void add_extra_count(int, int value) override { m_extra_count += value; }
    void subtract_extra_count(int, int value) override { m_extra_count -= value; }
    int fouls_left(int) const override { return m_fouls_left; }
    void add_fouls_left(int, int value) override { m_fouls_left += value; }
    void subtract_fouls_left(int, int value) override { m_fouls_left -= value; }
    // Kind 0 the current level's score, 1 the points, 2 the campaign score.
    int score(int kind) const override;
    // Nothing is clamped: the callers check the balances before spending.
    void inc_score(int amount, int kind) override;
    void dec_score(int amount, int kind) override;

    // Stores the campaign and the dispatcher; whether the progress fits. A
    // current level read from a file that names no level of the campaign
    // is forgotten: its record would be made on demand, however far away.
    bool bind(const CampaignBase* campaign, logic::GamePacketSender* sender);
    // Forgets both, when they go before the progress.
    void unbind()
    {
        m_campaign = nullptr;
        m_packets_sender = nullptr;
    }
    // Adds play time to the campaign and to the current level.
    void add_time(float seconds);
    // The current level, when it is `level_id`, starts anew from where its
    // play was lost (a save that could not be used): its play time and its
    // score go back to `at_start`, the level's record as the play began.
    // The score won since is taken back from the points and the campaign
    // score, which counted it as it was won, so that winning it again does
    // not count it twice; the other levels' scores stay.
    void start_level_anew(const InternedString& level_id, const CampaignLevelRecord& at_start);
    // The bound campaign; null (logged) when there is none.
    const CampaignBase* campaign() const;
    const InternedString& level_id_curr() const { return m_level_id_curr; }
    float total_time() const { return m_total_time; }
    const std::vector<DoneAction>& done_actions() const { return m_done_actions; }

protected:
    CampaignProgressBase() = default;

    // The index of the first chapter with a level not completed; -1 when
    // every level is completed or there is no campaign.
    int first_unfinished_chapter_index();
    // Whether `level_id` is one of the bound campaign's levels.
    bool in_campaign(const InternedString& level_id) const;

    // The bound campaign as the kind a progress kind needs; null when there
    // is none, and null with `check` logged when it is of another kind.
    template <class Kind>
    const Kind* campaign_as(const char* check) const
    {
        const CampaignBase* bound = campaign();
        const auto* kind = dynamic_cast<const Kind*>(bound);
        if (bound && !kind)
            expect_failed(check);
        return kind;
    }

private:
    // Publishes an action with no payload; without a dispatcher it is lost.
    void announce(int action_id) const;
    // The current level's record; null (logged) between levels.
    CampaignLevelRecord* current_record();

    const CampaignBase* m_campaign = nullptr;
    logic::GamePacketSender* m_packets_sender = nullptr;
    InternedString m_level_id_curr;
    float m_total_time = 0;
    Items m_items;
    std::int32_t m_extra_count = 0;
    std::int32_t m_fouls_left = 0;
    std::int32_t m_points = 0;
    std::int32_t m_total_score = 0;
    std::vector<DoneAction> m_done_actions;
};

} // namespace vantr::game::core
