#include "gui/app/ProfileFileName.h"

#include "platform/files/PathLookup.h"
#include "vantr/File.h"
#include "vantr/FileFinder.h"

#include <cstddef>
#include <vector>

namespace vantr::game::gui {

namespace {

bool always_encoded(unsigned char c)
{
    return c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':' || c == '%';
}

// A letter the file layer would take for another when it looks a name up.
bool is_capital(char c)
{
    return platform::fold_case(c) != c;
}

void append_encoded(std::string& out, unsigned char c)
{
    static const char kHex[] = "0123456789ABCDEF";
    out += '%';
    out += kHex[c >> 4];
    out += kHex[c & 0x0F];
}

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
        if (!name.empty() && profile_file_name(name) != entry.name)
            earlier.push_back(entry.name);
    }
    for (const std::string& folder : earlier)
        File::move(painter + "/" + folder, painter + "/" + profile_file_name(decoded(folder)));
}

} // namespace

std::string profile_file_name(const std::string& name)
{
    std::size_t leading_dots = 0;
    while (leading_dots < name.size() && name[leading_dots] == '.')
        ++leading_dots;
    std::size_t end = name.size();
    while (end > leading_dots && (name[end - 1] == '.' || name[end - 1] == ' '))
        --end;

    std::string out;
    out.reserve(name.size() * 3);
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (i < leading_dots || i >= end || always_encoded(c) || is_capital(name[i]))
            append_encoded(out, c);
        else
            out += static_cast<char>(c);
    }
    return out;
}

std::string player_picture_folder(const std::string& user_data_folder, const std::string& name)
{
    const std::string file_name = profile_file_name(name);
    if (user_data_folder.empty() || file_name.empty())
        return {};
    const std::string painter = user_data_folder + "Painter";
    rename_earlier_folders(painter);
    return painter + "/" + file_name;
}

} // namespace vantr::game::gui
