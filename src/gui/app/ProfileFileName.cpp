#include "gui/app/ProfileFileName.h"

#include "core/SafeFileName.h"
#include "platform/files/PathLookup.h"
#include "vantr/File.h"
#include "vantr/FileFinder.h"
#include "vantr/FileFolders.h"
#include "vantr/LogChannel.h"

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace vantr::game::gui {

namespace {

int hex_digit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The name a folder was made for, "%" and two hex digits read back; an
// empty name when the folder's name is no encoded name.
std::string decoded(const std::string& file_name)
{
    std::string name;
    for (std::size_t i = 0; i < file_name.size(); ++i) {
        if (file_name[i] != '%') {
            name += file_name[i];
            continue;
        }
        const int high = i + 2 < file_name.size() ? hex_digit(file_name[i + 1]) : -1;
        const int low = high >= 0 ? hex_digit(file_name[i + 2]) : -1;
        if (low < 0)
            return {};
        name += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return name;
}

// What a folder names on the disk, "." and ".." left out.
std::vector<std::string> entries(const std::string& folder, int filter)
{
    std::vector<std::string> names;
    for (const FileFinder::Entry& entry : FileFinder(folder + "/*", filter))
        if (entry.name != "." && entry.name != "..")
            names.push_back(entry.name);
    return names;
}

// The players' folders in the picture folder, by their names on the disk.
std::vector<std::string> picture_folders(const std::string& painter)
{
    std::vector<std::string> names;
    for (const std::string& name : entries(painter, FileFinder::kFolders))
        if (!name.empty() && name.front() != '.')
            names.push_back(name);
    return names;
}

// Marks an older folder kept beside its player's: '%' before letters that
// are no hex digits, which no encoded name holds and `decoded` reads as no
// name, so that no player takes the folder for an own or an earlier one.
constexpr char kOlderMark[] = "%older";

// Whether the folder is one of the older folders kept for the player of
// the encoded folder name.
bool kept_older(const std::string& folder, const std::string& file_name)
{
    const std::string prefix = file_name + kOlderMark;
    return folder.compare(0, prefix.size(), prefix) == 0;
}

// An older folder's name of its own beside the player's: the encoded name
// and the mark, numbered from 2 when taken.
std::string older_name(const std::string& painter, const std::string& file_name)
{
    std::string name = file_name + kOlderMark;
    for (int n = 2; File::exists(painter + "/" + name); ++n)
        name = file_name + kOlderMark + std::to_string(n);
    return name;
}

// Moves a picture folder; one that cannot be moved keeps its name and is logged.
bool move_folder(const std::string& from, const std::string& to)
{
    if (File::move(from, to))
        return true;
    LogChannel::unnamed_error().entry() << "the picture folder '" << from << "' could not be moved to '" << to
                                        << "'; it keeps its name" << std::endl;
    return false;
}

// Moves what the older folder holds into the player's folder when nothing
// there has its name, and removes the older one. False when anything would
// be overwritten (nothing moves then) or could not be moved.
bool merge_into(const std::string& from, const std::string& to)
{
    const std::vector<std::string> inside = entries(from, FileFinder::kFolders | FileFinder::kFiles);
    for (const std::string& name : inside)
        if (File::exists(to + "/" + name))
            return false;
    bool moved = true;
    for (const std::string& name : inside)
        moved = File::move(from + "/" + name, to + "/" + name) && moved;
    return moved && remove_folder(from);
}

// Settles a folder named as before capitals were encoded beside its
// player's encoded one, once: merged into it where nothing is overwritten,
// else kept under a name of its own. Either way the older name is gone, so
// that no other player's name finds it through the file layer.
void settle_older_folder(const std::string& painter, const std::string& folder, const std::string& file_name)
{
    const std::string from = painter + "/" + folder;
    const std::string to = painter + "/" + file_name;
    if (merge_into(from, to)) {
        LogChannel::unnamed_info().entry() << "the older picture folder '" << from << "' was merged into '" << to
                                           << "'" << std::endl;
        return;
    }
    const std::string kept = painter + "/" + older_name(painter, file_name);
    if (move_folder(from, kept))
        LogChannel::unnamed_info().entry() << "the older picture folder '" << from << "' holds what '" << to
                                           << "' holds too; it is kept as '" << kept << "'" << std::endl;
}

// Gives every picture folder named as names were before capitals were
// encoded its encoded name; one whose encoded folder exists already is
// settled beside it. A folder that cannot be moved keeps its name and is
// logged.
void rename_earlier_folders(const std::string& painter)
{
    const std::vector<std::string> folders = picture_folders(painter);
    for (const std::string& folder : folders) {
        const std::string name = decoded(folder);
        const std::string file_name = core::safe_file_name(name);
        if (name.empty() || file_name == folder)
            continue;
        if (std::find(folders.begin(), folders.end(), file_name) != folders.end()) {
            settle_older_folder(painter, folder, file_name);
            continue;
        }
        move_folder(painter + "/" + folder, painter + "/" + file_name);
    }
}

} // namespace

std::string player_picture_folder(const std::string& user_data_folder, const std::string& name)
{
    const std::string file_name = core::safe_file_name(name);
    if (user_data_folder.empty() || file_name.empty())
        return {};
    const std::string painter = user_data_folder + "Painter";
    rename_earlier_folders(painter);
    const std::vector<std::string> folders = picture_folders(painter);
    std::string earlier;
    std::string other;
    for (const std::string& folder : folders) {
        if (folder == file_name)
            return painter + "/" + file_name;
        if (earlier.empty() && decoded(folder) == name)
            earlier = folder;
        else if (other.empty() && platform::equal_nocase(folder, file_name))
            other = folder;
    }
    // Named as before, the player's own folder is found by its exact name.
    if (!earlier.empty())
        return painter + "/" + earlier;
    if (!other.empty()) {
        LogChannel::unnamed_error().entry() << "the picture folder of '" << name << "', '" << painter << "/"
                                            << file_name << "', would be found as '" << painter << "/" << other
                                            << "', which is not its own; the picture is neither read nor written"
                                            << std::endl;
        return {};
    }
    return painter + "/" + file_name;
}

void remove_player_pictures(const std::string& user_data_folder, const std::string& name)
{
    const std::string file_name = core::safe_file_name(name);
    if (user_data_folder.empty() || file_name.empty())
        return;
    const std::string painter = user_data_folder + "Painter";
    rename_earlier_folders(painter);
    for (const std::string& folder : picture_folders(painter))
        if (folder == file_name || decoded(folder) == name || kept_older(folder, file_name))
            remove_folder(painter + "/" + folder);
}

} // namespace vantr::game::gui
