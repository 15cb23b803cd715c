/*
 * Percent-encodes the parts of a player's name that must not stand in a path as typed, and builds
 * the picture folder from the result.
 */
#include "gui/ProfileFileName.h"

namespace vantr::game::gui {

namespace {

bool always_encoded(unsigned char c)
{
    // '%' is encoded too, so a typed "%2F" becomes "%252F" and cannot be mistaken for an encoded
    // '/'.
    return c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':' || c == '%';
}

void append_encoded(std::string& out, unsigned char c)
{
    static const char kHex[] = "0123456789ABCDEF";
    out += '%';
    out += kHex[c >> 4];
    out += kHex[c & 0x0F];
}

} // namespace

std::string profile_file_name(const std::string& name)
{
    std::size_t leading_dots = 0;
    while (leading_dots < name.size() && name[leading_dots] == '.')
        ++leading_dots;
    std::size_t end = name.size();
    // Stops at leading_dots, so a name of dots alone ends there. For "..a. ", leading_dots is 2
    // and end is 3, giving "%2E%2Ea%2E%20".
    while (end > leading_dots && (name[end - 1] == '.' || name[end - 1] == ' '))
        --end;

    std::string out;
    out.reserve(name.size() * 3);
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (i < leading_dots || i >= end || always_encoded(c))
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
    return user_data_folder + "Painter/" + file_name;
}

} // namespace vantr::game::gui
