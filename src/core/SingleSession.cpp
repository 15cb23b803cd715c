/*
 * Gives callers the single-player session, passing calls on to the members object behind m, which
 * keeps the profile, campaign, results and autosave folders. Added here are one fixed key for the
 * best-results table, its default rows read from the skin, autosave checks on disk, and the
 * streaming of play statistics. The autosave calls work for the current player, so a profile must
 * be set first.
 */
#include "core/SingleSession.h"

#include "core/CampaignPlayer.h"
#include "core/GameScoreResult.h"
#include "core/Session_Impl_.h"
#include "framework/resources/AppDataFolder.h"
#include "logic/ListCount.h"
#include "vantr/Expect.h"
#include "vantr/File.h"
#include "vantr/TextConversion.h"
#include "lumora/ConfigDocument.h"
#include "lumora/gui/Skin.h"

namespace vantr::game::core {

namespace {

// The least a statistics entry takes in the stream: a key length and a record.
constexpr std::size_t kStatsEntryBytes = 4 + LevelProgressRecord::kLeastStreamBytes;

} // namespace

// The single-player kind of the session's members.
class SingleSession_Impl_ : public Session_Impl_
{
public:
    using Session_Impl_::Session_Impl_;
    ~SingleSession_Impl_() override = default;
};

// Delegates with the application data folder; the other constructor lets the caller choose it, and
// an empty one leaves the results path empty too.
SingleSession::SingleSession(Profiles* profiles) : SingleSession(profiles, Vorn::GetAppDataFolder())
{
}

SingleSession::SingleSession(Profiles* profiles, const std::string& user_data_folder)
    : m(std::make_unique<SingleSession_Impl_>(this, profiles, user_data_folder))
{
}

SingleSession::~SingleSession() = default;

Profiles* SingleSession::profiles() const
{
    return m->m_profiles;
}

std::shared_ptr<Profile> SingleSession::profile() const
{
    return m->m_profile;
}

bool SingleSession::logged_in() const
{
    return m->m_profile != nullptr;
}

void SingleSession::set_current_profile(const std::shared_ptr<Profile>& profile)
{
    m->set_current_profile(profile);
}

void SingleSession::reset_current_profile()
{
    m->reset_current_profile();
}

// Read from the user config, which set_current_profile writes, so it still answers after the
// profile is reset; empty when none was stored.
std::string SingleSession::last_logged_profile() const
{
    return lumora::user_config().get_string("profiles/@last_logged", "");
}

std::shared_ptr<CampaignPlayer> SingleSession::player() const
{
    return m->player();
}

CampaignBase* SingleSession::campaign() const
{
    return m->campaign();
}

ObjsDataReader& SingleSession::objs_data_reader()
{
    return m->m_objs_data_reader;
}

logic::GamePacketSender& SingleSession::packets_sender()
{
    return m->m_packets_sender;
}

const Foul& SingleSession::foul() const
{
    return m->m_foul;
}

ResultsManager& SingleSession::results_manager()
{
    return m->m_results_manager;
}

const std::string& SingleSession::best_results_key()
{
    // The best results of this session go under this one key; a changed value would leave rows
    // already in the results file out of reach of best_results.
    static const std::string key = "6B1E3F2A-94C7-4D58-A0B3-71E5C9D28F46";
    return key;
}

int SingleSession::add_result(const ResultEntry& entry)
{
    return m->m_results_manager.add(best_results_key(), entry);
}

std::vector<ResultEntry> SingleSession::best_results(unsigned count) const
{
    return m->m_results_manager.best(best_results_key(), count);
}

bool SingleSession::clear_results()
{
    // The manager clears everything it holds, so the results of every level go along with the
    // best-results rows.
    return m->m_results_manager.clear();
}

void SingleSession::add_default_results()
{
    lumora::Skin* skin = lumora::skin();
    if (!VANTR_EXPECT(skin))
        return;
    // Rows are numbered from 1 and the first missing score ends the loop: with scores for player1,
    // player2 and player4, only two rows are added. Each add saves the results file.
    for (int n = 1;; ++n) {
        const std::string path = "menu/best-results/default/player" + std::to_string(n);
        if (!skin->value_exist(path, "score"))
            return;
        const int score = skin->int_value(path, "score");
        add_result(ResultEntry(wide_to_ansi(skin->text(path)), std::make_shared<GameScoreResult>(score)));
    }
}

const std::string& SingleSession::user_data_folder() const
{
    return m->m_user_data_folder;
}

std::string SingleSession::autosave_root() const
{
    return m->m_folders.root();
}

std::string SingleSession::player_autosave_folder() const
{
    const auto player = m->player();
    if (!player)
        expect_failed("player");
    return m->m_folders.player_folder(player.get());
}

std::string SingleSession::autosave_path(const InternedString& level_id) const
{
    const auto player = m->player();
    // Without a player the soft check reports it and the folders are still asked, with a null
    // player.
    if (!player)
        expect_failed("player");
    return m->m_folders.autosave_path(player.get(), level_id);
}

bool SingleSession::autosave_exists(const InternedString& level_id) const
{
    const std::string path = autosave_path(level_id);
    // An empty path leaves nothing to look up, so it counts as no autosave.
    return !path.empty() && File::exists(path);
}

void SingleSession::remove_autosave(const InternedString& level_id)
{
    const std::string path = autosave_path(level_id);
    if (!path.empty() && File::exists(path))
        File::remove(path);
}

void SingleSession::remove_player_autosaves()
{
    const auto player = m->player();
    if (!player) {
        // Unlike the path getters, this stops here, so no removal is asked for a null player.
        expect_failed("player");
        return;
    }
    m->m_folders.remove_player_folder(player.get());
}

std::string SingleSession::restart_folder(const InternedString& level_id) const
{
    const auto player = m->player();
    if (!player)
        expect_failed("player");
    return m->m_folders.restart_folder(player.get(), level_id);
}

const LevelProgressRecord& SingleSession::stats() const
{
    return m->m_stats;
}

const std::map<std::string, LevelProgressRecord>& SingleSession::level_stats() const
{
    return m->m_level_stats;
}

void SingleSession::save_stats(io::OStream& stream) const
{
    // load_stats reads in this same order: a version byte, m_stats, the count, then a key and a
    // record for each entry.
    stream.write_pod1(std::uint8_t{0});
    m->m_stats.write(stream);
    logic::write_list_count(stream, m->m_level_stats.size());
    for (const auto& [key, record] : m->m_level_stats) {
        io::write_string(stream, key);
        record.write(stream);
    }
}

void SingleSession::load_stats(io::IStream& stream)
{
    std::uint8_t version = 0;
    stream.read_pod1(version);
    m->m_stats.read(stream);
    // Cleared before the count is read, so a failed count leaves no entries from before the load.
    m->m_level_stats.clear();
    std::uint32_t count = 0;
    if (!logic::read_list_count(stream, count, kStatsEntryBytes))
        return;
    for (std::uint32_t i = 0; i < count && stream; ++i) {
        std::string key;
        io::read_string(stream, key);
        LevelProgressRecord record;
        record.read(stream);
        // An entry cut short by a stream failure is dropped; entries read before it stay, and a
        // repeated key keeps the last record.
        if (stream)
            m->m_level_stats[key] = record;
    }
}

} // namespace vantr::game::core
