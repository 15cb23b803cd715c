/*
 * Encodes a name byte by byte: two scans mark the leading dots and the tail of dots and spaces,
 * then one pass copies or encodes each byte.
 */
#include "core/SafeFileName.h"

#include "platform/files/PathLookup.h"

#include <cstddef>

namespace vantr::game::core {

namespace {

// The percent sign is encoded too, so a typed "%41" becomes "%2541" and cannot meet an encoded
// "A".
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

} // namespace

std::string safe_file_name(const std::string& name)
{
    std::size_t leading_dots = 0;
    while (leading_dots < name.size() && name[leading_dots] == '.')
        ++leading_dots;
    std::size_t end = name.size();
    // Stopping at leading_dots lets "..." end at 3 with all three dots encoded; "a. " ends at 1
    // and gives "a%2E%20".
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

} // namespace vantr::game::core
