/*
 * Runs the session around one campaign and the current profile. The constructor subscribes to
 * action 57; when it arrives, the campaign is built and handed, with the packet sender, to the
 * profiles' campaign players. Switching profiles announces the leaving and the arrival through the
 * same sender. The players are given plain pointers to the campaign and the sender, so the
 * destructor makes them let go before either is destroyed.
 */
#include "core/Session_Impl_.h"

#include "core/CampaignGraph.h"
#include "core/CampaignPlayer.h"
#include "core/CampaignRandomLevel.h"
#include "core/NameTables.h"
#include "core/Profiles.h"
#include "vantr/Expect.h"
#include "vantr/LogChannel.h"
#include "vantr/Throw.h"
#include "lumora/ConfigDocument.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/XmlAttributesReader.h"

#include <ostream>

namespace vantr::game::core {

namespace {

// A developer switch read by the custom cursor's drawing.
const lumora::ConfigValueReadOnly<bool> g_cursor_pos("debug/@cursor_pos", false);

constexpr int kMaxResultRows = 10;
constexpr int kActionProfileSwitched = 40;
constexpr int kActionProfileLeaving = 41;
constexpr int kActionSkinLoaded = 57;

std::string results_path(const std::string& user_data_folder)
{
    // Without a user-data folder no player file is written anywhere.
    return user_data_folder.empty() ? std::string() : user_data_folder + "saves\\results.bin";
}

} // namespace

Session_Impl_::Session_Impl_(SingleSession* owner, Profiles* profiles, const std::string& user_data_folder)
    : m_owner(owner),
      m_profiles(profiles),
      m_results_manager(results_path(user_data_folder), kMaxResultRows),
      m_user_data_folder(user_data_folder),
      m_folders(user_data_folder)
{
    m_packets_sender.subscribe(kActionSkinLoaded, [this](logic::GameAction&) { on_skin_loaded(); });
}

Session_Impl_::~Session_Impl_()
{
    // The profiles outlive the session: their players must not keep
    // pointers to the campaign and the dispatcher that go with it.
    if (m_profiles)
        for (unsigned i = 0; i < m_profiles->size(); ++i)
            if (const auto player = m_profiles->at(i)->property<CampaignPlayer>())
                player->release_campaign();
    // The current profile is held by its own shared pointer and need not be in the list, so its
    // player is released separately.
    if (const auto current = player())
        current->release_campaign();
    m_campaign.reset();
}

void Session_Impl_::on_skin_loaded()
{
    // A second arrival must not replace the campaign, since the players were given plain pointers
    // to the first one.
    if (m_campaign) {
        LogChannel::unnamed_info().entry() << "the skins were announced loaded again; the campaign stays as built"
                                           << std::endl;
        return;
    }
    // A type with no case here throws before m_campaign is set, so the campaign stays null.
    switch (campaign_type_from_text(campaign_xml().get("campaign/@type"))) {
    case campaign_graph:
        m_campaign = std::make_unique<CampaignGraph>();
        break;
    case campaign_random_level:
        m_campaign = std::make_unique<CampaignRandomLevel>();
        break;
    default:
        VANTR_THROW_RUNTIME_ERROR("campaign_empty");
    }
    if (!m_profiles)
        return;
    for (unsigned i = 0; i < m_profiles->size(); ++i) {
        const auto player = m_profiles->at(i)->property<CampaignPlayer>();
        if (!player)
            continue;
        player->set_packets_sender(&m_packets_sender);
        if (!player->init_campaign(m_campaign.get())) {
            // init_campaign has started the player anew; its saves belong
            // to the old progress.
            expect_failed("Unsuccess player->init_campaign. Shall be new campaign");
            m_folders.remove_player_folder(player.get());
        }
        // Covers a player whose init_campaign succeeded but who has no progress yet: the campaign
        // is started for that player here.
        if (!player->progress())
            player->new_campaign(m_campaign.get());
    }
}

void Session_Impl_::set_current_profile(const std::shared_ptr<Profile>& profile)
{
    // Setting the same profile again sends nothing and writes no setting, but m_foul is still
    // loaded below.
    if (profile != m_profile) {
        // Sent while m_profile is still the old one, so a subscriber asking for player() gets the
        // player who leaves.
        if (m_profile)
            send(kActionProfileLeaving);
        m_profile = profile;
        if (profile) {
            lumora::user_config().set_string("profiles/@last_logged", profile->name());
            if (!profile->property<CampaignPlayer>()) {
                auto player = std::make_shared<CampaignPlayer>();
                player->set_packets_sender(&m_packets_sender);
                player->new_campaign(campaign());
                profile->set_property(player);
                // The new player is attached to the profile before this save, so that the save can
                // include it.
                if (VANTR_EXPECT(m_profiles))
                    m_profiles->save();
            }
            // Sent last, when the profile has its campaign player, so that subscribers find
            // player() set.
            send(kActionProfileSwitched);
        }
    }
    m_foul.load();
}

// The leaving is announced before the pointer is dropped, and profiles/@last_logged keeps the name
// of the profile.
void Session_Impl_::reset_current_profile()
{
    if (!m_profile)
        return;
    send(kActionProfileLeaving);
    m_profile.reset();
}

std::shared_ptr<CampaignPlayer> Session_Impl_::player() const
{
    return m_profile ? m_profile->property<CampaignPlayer>() : nullptr;
}

CampaignBase* Session_Impl_::campaign() const
{
    VANTR_EXPECT(m_campaign);
    return m_campaign.get();
}

void Session_Impl_::send(int action_id)
{
    logic::GameAction action(action_id);
    m_packets_sender.send(action);
}

} // namespace vantr::game::core
