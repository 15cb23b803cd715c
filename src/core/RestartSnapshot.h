#pragma once

#include "core/CampaignLevelRecord.h"
#include "lumora/DamagedFile.h"
#include "vantr/InternedString.h"

#include <optional>

namespace vantr::game::core {

class SingleSession;

// What a failed or restarted level goes back to: the logged-in player's
// campaign state, automatic saves and own rows of the results file (best
// results and level results) as they were when the level was started
// afresh. The snapshot is the player folder's "restart_for_<level id>"
// (SingleSession::restart_folder): a copy of each file of the player
// folder, the player's data in "player_data.dat" and a copy of the results
// file, of which only the player's rows that differ from it now are taken
// back (ResultsManager::put_back_rows_of).
class RestartSnapshot
{
public:
    // Takes the snapshot of the level, replacing an older one. False when
    // nobody with a campaign player is logged in or the player's data
    // could not be written (logged).
    static bool take(SingleSession& session, const InternedString& level_id);
    // Replaces the copy of the results in the level's snapshot with the
    // results as they are now, in one step. False without a snapshot or
    // when the copy could not be written (logged).
    static bool take_results(SingleSession& session, const InternedString& level_id);
    // Puts the snapshot back and deletes it. Nothing changes when the
    // snapshot holds no player data. Every other player's rows of the
    // results stay as they are. Every file is replaced in one step, so an
    // interrupted put-back leaves each file either as it was or as in the
    // snapshot. A damaged file of the snapshot is logged and kept beside the
    // player's folder (AutosaveFolders::damaged_snapshot_path), which it
    // goes with, and `damage`, when given, tells it (kind kDamagedKind):
    // damaged player data puts nothing back, but the level's clock and
    // score still go back to a level never played; a damaged results copy
    // leaves the results as they are. False when nothing was put back.
    static bool put_back(SingleSession& session, const InternedString& level_id,
                         std::optional<lumora::DamagedFile>* damage = nullptr);
    // The level's campaign record (its play time and score) as the snapshot
    // holds it; none without a snapshot. Damaged player data is logged, kept
    // and told as put_back does, and gives the record of a level never
    // played, so that the level still starts afresh.
    static std::optional<CampaignLevelRecord> level_record(SingleSession& session, const InternedString& level_id,
                                                           std::optional<lumora::DamagedFile>* damage = nullptr);

    static constexpr const char* kDamagedKind = "restart_snapshot";
};

} // namespace vantr::game::core
