#include "gui/app/ProfileFileName.h"

#include "core/SafeFileName.h"
#include "vantr/File.h"
#include "vantr/FileFinder.h"

#include <cstddef>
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

// Gives every picture folder named as names were before capitals were
// encoded its encoded name, unless a folder has that name already.
void rename_earlier_folders(const std::string& painter)
{
    std::vector<std::string> earlier;
    for (const FileFinder::Entry& entry : FileFinder(painter + "/*", FileFinder::kFolders)) {
        if (entry.name.empty() || entry.name.front() == '.')
            continue;
        const std::string name = decoded(entry.name);
        if (!name.empty() && core::safe_file_name(name) != entry.name)
            earlier.push_back(entry.name);
    }
    for (const std::string& folder : earlier)
        File::move(painter + "/" + folder, painter + "/" + core::safe_file_name(decoded(folder)));
}

} // namespace

std::string player_picture_folder(const std::string& user_data_folder, const std::string& name)
{
    const std::string file_name = core::safe_file_name(name);
    if (user_data_folder.empty() || file_name.empty())
        return {};
    const std::string painter = user_data_folder + "Painter";
    rename_earlier_folders(painter);
    return painter + "/" + file_name;
}

} // namespace vantr::game::gui
