#pragma once

#include "core/AutosaveFolders.h"
#include "core/CampaignBase.h"
#include "core/Foul.h"
#include "core/LevelProgressRecord.h"
#include "core/ObjsDataReader.h"
#include "core/ResultsManager.h"
#include "logic/GamePacketSender.h"

#include <map>
#include <memory>
#include <string>

namespace vantr::game::core {

class CampaignPlayer;
class Profile;
class Profiles;
class SingleSession;

// The session's members, built in this order and taken down by the
// destructor in the order the players' pointers need.
class Session_Impl_
{
public:
    Session_Impl_(SingleSession* owner, Profiles* profiles, const std::string& user_data_folder);
    virtual ~Session_Impl_();
    Session_Impl_(const Session_Impl_&) = delete;
    Session_Impl_& operator=(const Session_Impl_&) = delete;

    // Game action 57, the skins are loaded: builds the campaign from its
    // file and fits every player's campaign state to it. Once only.
    void on_skin_loaded();
    void set_current_profile(const std::shared_ptr<Profile>& profile);
    void reset_current_profile();
    // The logged-in profile's campaign player, or none.
    std::shared_ptr<CampaignPlayer> player() const;
    // The campaign; null with the soft check "m_campaign" before action 57.
    CampaignBase* campaign() const;
    void send(int action_id);

    SingleSession* m_owner;
    Profiles* m_profiles;
    std::shared_ptr<Profile> m_profile;
    std::unique_ptr<CampaignBase> m_campaign;
    std::map<std::string, LevelProgressRecord> m_level_stats;
    LevelProgressRecord m_stats;
    ObjsDataReader m_objs_data_reader;
    logic::GamePacketSender m_packets_sender;
    Foul m_foul;
    ResultsManager m_results_manager;
    std::string m_user_data_folder;
    AutosaveFolders m_folders;
};

} // namespace vantr::game::core
