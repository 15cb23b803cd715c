#include "core/AutosaveFolders.h"

#include "core/CampaignPlayer.h"
#include "core/SafeFileName.h"
#include "core/Utils.h"
#include "vantr/File.h"
#include "vantr/FileFinder.h"
#include "vantr/FileFolders.h"
#include "vantr/LogChannel.h"
#include "platform/files/PathLookup.h"

#include <algorithm>
#include <ostream>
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
constexpr const char* kLevelSavePrefix = "level_";
constexpr const char* kRestartPrefix = "restart_for_";
// An earlier save moved aside, as a newer one has its name.
constexpr const char* kEarlierSuffix = ".earlier";

// Letters, digits and the marks level ids use: nothing that separates,
// climbs ("..") or means something to a file system.
bool folder_safe(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == ';';
}

bool folder_safe_id(std::string_view id)
{
    return !id.empty() && std::all_of(id.begin(), id.end(), folder_safe);
}

// A level's file or folder as it was named before capitals of level ids
// were encoded: `prefix`, the id as it stands and what follows it (".tmp",
// ".damaged", ".bad"). Its name now; empty when `name` is no such name or
// is named the same now. Encoded names hold a "%", which no id does.
std::string name_now(const std::string& name, std::string_view prefix)
{
    if (name.compare(0, prefix.size(), prefix) != 0)
        return {};
    const std::size_t end = std::min(name.find('.', prefix.size()), name.size());
    const std::string id = name.substr(prefix.size(), end - prefix.size());
    if (!folder_safe_id(id))
        return {};
    const std::string now = std::string(prefix) + safe_file_name(id) + name.substr(end);
    return now == name ? std::string() : now;
}

// Whether the folder holds an entry of exactly this name.
bool holds(const std::string& folder, const std::string& name)
{
    for (const FileFinder::Entry& entry : FileFinder(folder + "/" + name, FileFinder::kFiles | FileFinder::kFolders))
        if (entry.name == name)
            return true;
    return false;
}

// Gives the level files of `folder` named as before their names now (see
// name_now), so that a level finds its own and the file layer, which finds
// a missing name under any letter case, finds no other level's for it. An
// earlier file whose name a newer one has already is kept beside it, and
// one that cannot be moved is logged and keeps its name.
void settle_earlier_names(const std::string& folder, const std::string& prefix)
{
    for (const FileFinder::Entry& entry : FileFinder(folder + "/" + prefix + "*", FileFinder::kFiles | FileFinder::kFolders)) {
        const std::string now = name_now(entry.name, prefix);
        if (now.empty())
            continue;
        const std::string from = folder + "/" + entry.name;
        std::string to = folder + "/" + now;
        if (holds(folder, now)) {
            to += kEarlierSuffix;
            LogChannel::unnamed_error().entry() << "'" << from << "' is named as before level ids were encoded, and "
                                                << "its level has the newer '" << now << "': it is kept as '" << to
                                                << "'" << std::endl;
        }
        if (!File::move(from, to))
            LogChannel::unnamed_error().entry() << "'" << from << "' could not be moved to '" << to
                                                << "'; it keeps its name" << std::endl;
    }
}

// `folder` + "/" + `name`, or empty when the folder does not hold `name`
// but holds one that differs from it in letter case alone: the file layer
// would take that one, which is not the level's.
std::string own_path(const std::string& folder, const std::string& name)
{
    bool another = false;
    for (const FileFinder::Entry& entry : FileFinder(folder + "/" + name, FileFinder::kFiles | FileFinder::kFolders)) {
        if (entry.name == name)
            return folder + "/" + name;
        another = another || platform::equal_nocase(entry.name, name);
    }
    if (!another)
        return folder + "/" + name;
    LogChannel::unnamed_error().entry() << "'" << folder << "/" << name << "' would be found as another level's file"
                                        << " of a name that differs in letter case only; it is neither read nor written"
                                        << std::endl;
    return {};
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
    return level_entry(player_folder(player), kLevelSavePrefix, level_id, "");
}

std::string AutosaveFolders::restart_folder(CampaignPlayer* player, const InternedString& level_id) const
{
    return level_entry(player_folder(player), kRestartPrefix, level_id, "");
}

std::string AutosaveFolders::damaged_snapshot_path(CampaignPlayer* player, const InternedString& level_id,
                                                   const std::string& file_name) const
{
    const std::string folder = player_folder(player);
    if (folder.empty())
        return {};
    const std::string suffix = (file_name.empty() ? std::string() : "." + file_name) + kDamagedSnapshotSuffix;
    return level_entry(root(), path_file_name(folder) + kDamagedSnapshotInfix, level_id, suffix);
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

std::string AutosaveFolders::level_entry(const std::string& folder, const std::string& prefix,
                                         const InternedString& level_id, const std::string& suffix)
{
    if (folder.empty() || !valid_level_id(level_id))
        return {};
    settle_earlier_names(folder, prefix);
    return own_path(folder, prefix + safe_file_name(level_id.c_str()) + suffix);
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
    return level_id.c_str() && folder_safe_id(level_id.c_str());
}

} // namespace vantr::game::core
