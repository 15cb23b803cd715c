#include "core/AutosaveFolders.h"

#include "core/CampaignPlayer.h"
#include "core/SafeFileName.h"
#include "vantr/File.h"
#include "vantr/FileFinder.h"
#include "vantr/FileFolders.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace vantr::game::core {

namespace {

// A damaged snapshot kept beside the player's folder, the folder's name,
// ".restart_for_", the level's file name and ".bad": the next snapshot of
// the level replaces the snapshot's folder, a put-back the files of the
// player's, and neither may take the copy along.
constexpr const char* kDamagedSnapshotInfix = ".restart_for_";
constexpr const char* kDamagedSnapshotSuffix = ".bad";

// Letters, digits and the marks level ids use: nothing that separates,
// climbs ("..") or means something to a file system.
bool folder_safe(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == ';';
}

// A player id as CampaignPlayer::id gives it: a stored id, with "S" in
// single-level play.
bool valid_player_folder_name(const std::string& id)
{
    if (id.size() == CampaignPlayer::kIdLength + 1 && id.back() == 'S')
        return CampaignPlayer::valid_id(id.substr(0, CampaignPlayer::kIdLength));
    return CampaignPlayer::valid_id(id);
}

} // namespace

AutosaveFolders::AutosaveFolders(std::string user_data_folder) : m_user_data_folder(std::move(user_data_folder))
{
}

std::string AutosaveFolders::root() const
{
    return m_user_data_folder.empty() ? std::string() : m_user_data_folder + "saves\\autosave";
}

std::string AutosaveFolders::player_folder(CampaignPlayer* player) const
{
    if (!player || m_user_data_folder.empty())
        return {};
    const std::string id = player->id();
    return valid_player_folder_name(id) ? root() + "/" + id : std::string();
}

std::string AutosaveFolders::autosave_path(CampaignPlayer* player, const InternedString& level_id) const
{
    return below_player_folder(player, "/level_", level_id);
}

std::string AutosaveFolders::restart_folder(CampaignPlayer* player, const InternedString& level_id) const
{
    return below_player_folder(player, "/restart_for_", level_id);
}

std::string AutosaveFolders::damaged_snapshot_path(CampaignPlayer* player, const InternedString& level_id) const
{
    const std::string path = below_player_folder(player, kDamagedSnapshotInfix, level_id);
    return path.empty() ? path : path + kDamagedSnapshotSuffix;
}

bool AutosaveFolders::remove_player_folder(CampaignPlayer* player) const
{
    const std::string folder = player_folder(player);
    if (folder.empty())
        return false;
    // The damaged snapshots kept beside the folder go with it.
    bool removed = false;
    for (const FileFinder::Entry& entry :
         FileFinder(folder + kDamagedSnapshotInfix + "*" + kDamagedSnapshotSuffix, FileFinder::kFiles))
        removed = File::remove(entry.path()) || removed;
    return remove_below_root(folder) || removed;
}

std::string AutosaveFolders::below_player_folder(CampaignPlayer* player, const char* infix,
                                                 const InternedString& level_id) const
{
    const std::string folder = player_folder(player);
    return folder.empty() || !valid_level_id(level_id) ? std::string()
                                                       : folder + infix + safe_file_name(level_id.c_str());
}

bool AutosaveFolders::remove_below_root(const std::string& folder) const
{
    const std::string base = root() + "/";
    if (base.size() == 1 || folder.size() <= base.size() || folder.compare(0, base.size(), base) != 0)
        return false;
    // The names below the root come from the checks above, which let no
    // separator or "." through; a path made elsewhere must not climb out.
    const std::string below = folder.substr(base.size());
    if (below.find("..") != std::string::npos || below.find('\\') != std::string::npos || below.front() == '/')
        return false;
    return remove_folder(folder);
}

bool AutosaveFolders::valid_level_id(const InternedString& level_id)
{
    const char* text = level_id.c_str();
    if (!text)
        return false;
    const std::string_view id(text);
    return !id.empty() && std::all_of(id.begin(), id.end(), folder_safe);
}

} // namespace vantr::game::core
