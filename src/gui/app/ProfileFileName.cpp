#include "gui/app/ProfileFileName.h"

#include "core/SafeFileName.h"
#include "platform/files/PathLookup.h"
#include "vantr/File.h"
#include "vantr/FileFinder.h"
#include "vantr/FileFolders.h"
#include "vantr/LogChannel.h"

#include <cstddef>
#include <ostream>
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

// The players' folders in the picture folder, by their names on the disk.
std::vector<std::string> picture_folders(const std::string& painter)
{
    std::vector<std::string> names;
    for (const FileFinder::Entry& entry : FileFinder(painter + "/*", FileFinder::kFolders))
        if (!entry.name.empty() && entry.name.front() != '.')
            names.push_back(entry.name);
    return names;
}

// Gives every picture folder named as names were before capitals were
// encoded its encoded name, unless a folder has that name already. A
// folder that cannot be moved keeps its name and is logged.
void rename_earlier_folders(const std::string& painter)
{
    for (const std::string& folder : picture_folders(painter)) {
        const std::string name = decoded(folder);
        if (name.empty() || core::safe_file_name(name) == folder)
            continue;
        const std::string from = painter + "/" + folder;
        const std::string to = painter + "/" + core::safe_file_name(name);
        if (!File::move(from, to))
            LogChannel::unnamed_error().entry() << "the picture folder '" << from << "' could not be moved to '" << to
                                                << "'; it keeps its name" << std::endl;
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
        if (folder == file_name || decoded(folder) == name)
            remove_folder(painter + "/" + folder);
}

} // namespace vantr::game::gui
