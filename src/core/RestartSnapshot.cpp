#include "core/RestartSnapshot.h"

#include "core/AutosaveFolders.h"
#include "core/CampaignPlayer.h"
#include "core/CampaignProgressBase.h"
#include "core/PlayerFile.h"
#include "core/Profile.h"
#include "core/ResultsManager.h"
#include "core/SingleSession.h"
#include "core/Utils.h"
#include "vantr/AbstractFile.h"
#include "vantr/Expect.h"
#include "vantr/File.h"
#include "vantr/FileFinder.h"
#include "vantr/FileFolders.h"
#include "vantr/IArcStream.h"
#include "vantr/LogChannel.h"

#include <exception>
#include <ostream>
#include <set>
#include <string>

namespace vantr::game::core {

namespace {

constexpr const char* kPlayerDataName = "/player_data.dat";

// The names of the files directly in the folder, sub-folders left out.
std::set<std::string> files_in(const std::string& folder)
{
    std::set<std::string> names;
    for (const FileFinder::Entry& entry : FileFinder(folder + "/*", FileFinder::kFiles))
        names.insert(entry.name);
    return names;
}

// The folders of one level's snapshot, empty when none can be named.
struct Folders
{
    Folders(SingleSession& session, const InternedString& level_id)
        : player(session.player()),
          player_name(session.profile() ? session.profile()->name() : std::string()),
          player_folder(session.player_autosave_folder()),
          restart(session.restart_folder(level_id)),
          player_data(restart + kPlayerDataName),
          results(session.results_manager().path()),
          results_copy(restart + "/" + path_file_name(results))
    {
    }
    bool usable() const { return player && !player_folder.empty() && !restart.empty(); }

    std::shared_ptr<CampaignPlayer> player;
    std::string player_name;
    std::string player_folder;
    std::string restart;
    std::string player_data;
    std::string results;
    std::string results_copy;
};

// Reads the snapshot's player data into `player`; throws on a failure.
void read_player_data(const Folders& f, CampaignPlayer& player)
{
    io::IArcStream in;
    in.open(f.player_data, AbstractFile::kIn | AbstractFile::kBinary, io::Stream::kDefaultExceptions);
    player.read(in);
}

// Logs the snapshot's damaged file `path` and keeps it beside the player's
// folder, where the next snapshot, which replaces the snapshot's folder,
// leaves it; `damage`, when given, tells it.
void keep_damaged(SingleSession& session, const Folders& f, const InternedString& level_id, const std::string& path,
                  const std::string& file_name, const char* fault, std::optional<lumora::DamagedFile>* damage)
{
    const std::string kept = PlayerFile::keep_damaged_as(
        path, fault, AutosaveFolders(session.user_data_folder()).damaged_snapshot_path(f.player.get(), level_id, file_name));
    if (damage)
        *damage = lumora::DamagedFile{RestartSnapshot::kDamagedKind, path, kept};
}

} // namespace

bool RestartSnapshot::take(SingleSession& session, const InternedString& level_id)
{
    const Folders f(session, level_id);
    if (!f.usable())
        return false;
    const AutosaveFolders autosaves(session.user_data_folder());
    autosaves.remove_below_root(f.restart);
    create_file_folders(f.restart + "/");
    for (const std::string& name : files_in(f.player_folder))
        File::copy(f.player_folder + "/" + name, f.restart + "/" + name, false);
    if (File::exists(f.player_data))
        expect_failed("!File::exists(player_data_file)");
    try {
        PlayerFile::save(f.player_data, [&](io::OStream& out) { f.player->write(out); });
    } catch (const std::exception& error) {
        LogChannel::unnamed_error().entry() << error.what() << std::endl;
        return false;
    }
    ResultsManager& results = session.results_manager();
    if (!File::exists(f.results)) {
        results.save();
        if (!File::exists(f.results))
            expect_failed("File::exists(path)");
    }
    if (File::exists(f.results_copy))
        expect_failed("!File::exists(level_restart_folder + \"/\" + file_name)");
    if (!File::copy(f.results, f.results_copy, false))
        expect_failed("ok");
    return true;
}

bool RestartSnapshot::take_results(SingleSession& session, const InternedString& level_id)
{
    const Folders f(session, level_id);
    return f.usable() && File::exists(f.player_data) && session.results_manager().save(f.results_copy);
}

bool RestartSnapshot::put_back(SingleSession& session, const InternedString& level_id,
                               std::optional<lumora::DamagedFile>* damage)
{
    const Folders f(session, level_id);
    if (!f.usable() || !File::exists(f.player_data))
        return false;
    // Read into a copy, so that a damaged snapshot leaves the player whole.
    CampaignPlayer restored(*f.player);
    try {
        read_player_data(f, restored);
    } catch (const std::exception& error) {
        keep_damaged(session, f, level_id, f.player_data, {}, error.what(), damage);
        // The play to be undone is lost all the same: not its clock and score.
        if (f.player->progress())
            f.player->progress()->start_level_anew(level_id, CampaignLevelRecord());
        return false;
    }
    *f.player = restored;
    if (!File::remove(f.player_data))
        expect_failed("ok");

    // The results file is every player's, and others may have played since
    // the snapshot: only the player's own rows go back.
    if (!File::exists(f.results_copy)) {
        expect_failed("File::exists(results_for_restart_path)");
    } else {
        try {
            session.results_manager().put_back_rows_of(f.player_name, f.results_copy);
        } catch (const std::exception& error) {
            keep_damaged(session, f, level_id, f.results_copy, path_file_name(f.results), error.what(), damage);
        }
    }
    if (!File::exists(f.results_copy))
        expect_failed("File::exists(results_for_restart_path)");
    else if (!File::remove(f.results_copy))
        expect_failed("ok");

    // The snapshot's files replace those of the player folder, then the
    // files written since go. The player's data and the results copy are
    // the snapshot's own: left there by a failed deletion, they must not
    // reach the player folder, whose files the next snapshot copies.
    std::set<std::string> kept = files_in(f.restart);
    kept.erase(path_file_name(f.player_data));
    kept.erase(path_file_name(f.results_copy));
    for (const std::string& name : kept)
        if (!File::copy(f.restart + "/" + name, f.player_folder + "/" + name, true))
            expect_failed("ok");
    for (const std::string& name : files_in(f.player_folder))
        if (!kept.count(name))
            File::remove(f.player_folder + "/" + name);
    AutosaveFolders(session.user_data_folder()).remove_below_root(f.restart);
    return true;
}

std::optional<CampaignLevelRecord> RestartSnapshot::level_record(SingleSession& session, const InternedString& level_id,
                                                                 std::optional<lumora::DamagedFile>* damage)
{
    const Folders f(session, level_id);
    if (!f.usable() || !File::exists(f.player_data))
        return std::nullopt;
    CampaignPlayer at_start(*f.player);
    try {
        read_player_data(f, at_start);
    } catch (const std::exception& error) {
        keep_damaged(session, f, level_id, f.player_data, {}, error.what(), damage);
        return CampaignLevelRecord();
    }
    if (!at_start.progress())
        return std::nullopt;
    return at_start.progress()->level_record(level_id);
}

} // namespace vantr::game::core
