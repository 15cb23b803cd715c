#pragma once

#include "vantr/InternedString.h"

#include <string>

namespace vantr::game::core {

class CampaignPlayer;

// Where a player's automatic saves and restart snapshots live: the
// user-data folder's "saves\autosave", a folder per player id, a file per
// level and a restart folder per level. Ids come from files the player can
// edit, so every path is made only from a well-formed player id and level
// id, and folders are removed only below the autosave root. Any path that
// cannot be made is empty, and an empty path touches nothing.
class AutosaveFolders
{
public:
    // `user_data_folder` ends in a separator; empty when there is none.
    explicit AutosaveFolders(std::string user_data_folder);

    // "saves\autosave" in the user-data folder.
    std::string root() const;
    // The root, "/" and the player's id for the current game mode.
    std::string player_folder(CampaignPlayer* player) const;
    // Level ids may hold letters of either case: each is named by its file
    // name (safe_file_name), so that ids differing in letter case alone
    // never share a file; the ids in use (digits, small letters, marks)
    // keep their names. Files named by an id holding capitals as it stands,
    // as they were before, are given their names now when a path of their
    // folder is asked for, and no level takes another's file found by a
    // name of another letter case.
    // The player folder, "/level_" and the level's file name.
    std::string autosave_path(CampaignPlayer* player, const InternedString& level_id) const;
    // The player folder, "/restart_for_" and the level's file name.
    std::string restart_folder(CampaignPlayer* player, const InternedString& level_id) const;
    // Where a damaged file of the level's snapshot is kept, beside the
    // player's folder: the folder's path, ".restart_for_", the level's file
    // name, "." and `file_name` unless it is empty (the player's data), and
    // ".bad".
    std::string damaged_snapshot_path(CampaignPlayer* player, const InternedString& level_id,
                                      const std::string& file_name = {}) const;
    // Deletes the player's folder with everything in it, and the damaged
    // snapshots kept beside it; false when there was nothing to delete or
    // the deletion failed.
    bool remove_player_folder(CampaignPlayer* player) const;
    // Deletes a folder with everything in it, only when it lies below the
    // root; false otherwise.
    bool remove_below_root(const std::string& folder) const;

    // An id that can name a folder as it stands: letters, digits, "_", "-"
    // and ";" ("1;2", "l_3"), not empty.
    static bool valid_level_id(const InternedString& level_id);

private:
    // `folder`, "/", `prefix`, the level's file name and `suffix`; empty
    // when `folder` is. Level ids holding capitals named their files as
    // they stand before they were encoded: such files of `folder` are moved
    // to their names now first. A name that the folder does not hold but
    // holds under another letter case is another level's: empty then.
    static std::string level_entry(const std::string& folder, const std::string& prefix,
                                   const InternedString& level_id, const std::string& suffix);

    std::string m_user_data_folder;
};

} // namespace vantr::game::core
