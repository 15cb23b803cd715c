#pragma once

#include "core/ResultEntry.h"
#include "core/Session.h"
#include "vantr/InternedString.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vantr::io {
class IStream;
class OStream;
}

namespace vantr::game::logic {
class GamePacketSender;
}

namespace vantr::game::core {

class CampaignBase;
class CampaignPlayer;
class Foul;
class LevelProgressRecord;
class ObjsDataReader;
class Profile;
class Profiles;
class ResultsManager;
class SingleSession_Impl_;

// The one owner of what outlives a level: the logged-in profile, the
// campaign, the catalogue reader, the game-action dispatcher, the fouls
// setting, the results and the statistics. Every screen reaches it through
// this facade.
class SingleSession : public Session
{
public:
    // The results live in the user-data folder's "saves\results.bin", read at once.
    explicit SingleSession(Profiles* profiles);
    // The same with the user-data folder given (ending in a separator); an
    // empty folder keeps every player file untouched.
    SingleSession(Profiles* profiles, const std::string& user_data_folder);
    ~SingleSession() override;
    SingleSession(const SingleSession&) = delete;
    SingleSession& operator=(const SingleSession&) = delete;

    Profiles* profiles() const;
    std::shared_ptr<Profile> profile() const;
    bool logged_in() const;
    // Logs the profile in (actions 41 and 40 around the switch), giving it
    // a campaign state when it has none; then reloads the fouls setting.
    void set_current_profile(const std::shared_ptr<Profile>& profile);
    // Logs the current profile out (action 41).
    void reset_current_profile();
    // The user configuration's "profiles/@last_logged".
    std::string last_logged_profile() const;
    // The campaign player of the logged-in profile; none when nobody with
    // one is logged in.
    std::shared_ptr<CampaignPlayer> player() const;

    // Null, with a soft check, until the skins are loaded (action 57).
    CampaignBase* campaign() const;
    ObjsDataReader& objs_data_reader();
    logic::GamePacketSender& packets_sender();
    const Foul& foul() const;
    ResultsManager& results_manager();

    // The best-results table, under a fixed key.
    static const std::string& best_results_key();
    int add_result(const ResultEntry& entry);
    std::vector<ResultEntry> best_results(unsigned count) const;
    bool clear_results();
    void add_default_results();

    // The user-data folder given at construction; empty when there is none.
    const std::string& user_data_folder() const;
    // "saves\autosave" in the user-data folder; empty without one.
    std::string autosave_root() const;
    // The logged-in player's folder of automatic saves. Every path below is
    // empty, and nothing is touched, while nobody with a campaign player is
    // logged in, without a user-data folder, or for a level id that is not
    // two decimal numbers around ";".
    std::string player_autosave_folder() const;
    std::string autosave_path(const InternedString& level_id) const;
    bool autosave_exists(const InternedString& level_id) const;
    void remove_autosave(const InternedString& level_id);
    // Deletes the player's folder with every automatic save and restart snapshot.
    void remove_player_autosaves();
    std::string restart_folder(const InternedString& level_id) const;

    // The statistics record and the records by key, carried from run to run.
    const LevelProgressRecord& stats() const;
    const std::map<std::string, LevelProgressRecord>& level_stats() const;
    // The session's part of the statistics file.
    void save_stats(io::OStream& stream) const;
    void load_stats(io::IStream& stream);

private:
    std::unique_ptr<SingleSession_Impl_> m;
};

} // namespace vantr::game::core
