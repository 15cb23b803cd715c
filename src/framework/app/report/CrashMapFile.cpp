#include "framework/app/report/CrashMapFile.h"

#include "framework/app/report/CrashReportSender.h"
#include "platform/files/FileSystem.h"
#include "platform/system/TypeName.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

namespace Vorn {

namespace {

constexpr std::size_t kMaxLine = 4095;
constexpr std::size_t kMaxName = 4095;
constexpr std::size_t kLineNumbersWidth = 80;
constexpr std::size_t kEntryWidth = 20;

// Digits and letters A to F in either case; none for any other character.
std::optional<uint32_t> ParseHex(std::string_view digits)
{
    uint32_t value = 0;
    for (char c : digits) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        value = value << 4 | static_cast<uint32_t>(digit);
    }
    return value;
}

// The decimal number of a field, blanks before it allowed.
int ParseDecimal(std::string_view field)
{
    std::size_t at = field.find_first_not_of(' ');
    int value = 0;
    for (; at < field.size() && field[at] >= '0' && field[at] <= '9' && value < 100000000; ++at)
        value = value * 10 + (field[at] - '0');
    return value;
}

// The name as the source spells it, as far as the report shows one.
std::string Readable(const std::string& name)
{
    return platform::demangled_name(name.c_str()).substr(0, kMaxName);
}

// The length a symbol line gives after its name ending at `nameEnd`, in its
// closing " size " and hexadecimal number; none when it gives none.
std::optional<uint32_t> SymbolLength(const std::string& line, std::size_t nameEnd)
{
    constexpr std::string_view kSize = " size ";
    const std::size_t at = line.rfind(kSize);
    if (at == std::string::npos || at < nameEnd || at + kSize.size() == line.size() ||
        line.size() - at - kSize.size() > 8)
        return std::nullopt;
    return ParseHex(std::string_view(line).substr(at + kSize.size()));
}

std::string Hex(const char* format, uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The entry for `address`: the one at it, else the one before it; none
// before the first or past the last.
template <class Map>
typename Map::const_iterator Covering(const Map& table, const std::pair<uint32_t, uint32_t>& address)
{
    auto found = table.lower_bound(address);
    if (found == table.end())
        return found;
    if (found != table.begin() && found->first.second != address.second)
        --found;
    return found;
}

} // namespace

std::string CrashMapFile::FindInFolder(const std::string& folder)
{
    std::vector<platform::DirectoryEntry> entries;
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    if (!platform::find_files(prefix + "*.map", entries))
        return {};
    for (const platform::DirectoryEntry& entry : entries)
        if ((entry.attributes & platform::attribute::kDirectory) == 0)
            return prefix + entry.name;
    return {};
}

bool CrashMapFile::Read(const std::string& path)
{
    const std::optional<std::string> bytes = CrashReportSender::ReadFileBytes(path);
    if (!bytes)
        return false;
    std::string_view rest(*bytes);
    std::string sourceFile;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string line(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() > kMaxLine)
            break;
        if (line.size() > 22 && line[5] == ':') {
            const auto section = ParseHex(std::string_view(line).substr(1, 4));
            const auto offset = ParseHex(std::string_view(line).substr(6, 8));
            const std::size_t nameEnd = line.find(' ', 21);
            if (section && offset && line[20] == ' ' && nameEnd != std::string::npos)
                mSymbols[{*section, *offset}] = {line.substr(21, nameEnd - 21), SymbolLength(line, nameEnd)};
            continue;
        }
        if (line.rfind("Line numbers", 0) == 0) {
            const std::size_t open = line.find('(');
            const std::size_t close = line.rfind(')');
            if (open != std::string::npos)
                sourceFile = line.substr(open + 1, close != std::string::npos && close > open ? close - open - 1
                                                                                              : std::string::npos);
            continue;
        }
        if (!sourceFile.empty() && line.size() == kLineNumbersWidth)
            ReadLineNumbers(line, sourceFile);
    }
    return true;
}

void CrashMapFile::ReadLineNumbers(const std::string& line, const std::string& file)
{
    for (std::size_t at = 0; at < kLineNumbersWidth; at += kEntryWidth) {
        const std::string_view entry = std::string_view(line).substr(at, kEntryWidth);
        const auto section = ParseHex(entry.substr(7, 4));
        const auto offset = ParseHex(entry.substr(12, 8));
        if (section && offset)
            mLines[{*section, *offset}] = {file, ParseDecimal(entry.substr(0, 6))};
    }
}

void CrashMapFile::Annotate(std::string& text) const
{
    std::size_t from = 0;
    for (std::size_t colon; (colon = text.find(':', from)) != std::string::npos;) {
        from = colon + 1;
        if (colon < 4 || colon + 9 > text.size())
            continue;
        const auto section = ParseHex(std::string_view(text).substr(colon - 4, 4));
        const auto offset = ParseHex(std::string_view(text).substr(colon + 1, 8));
        if (!section || !offset)
            continue;
        const Address address{*section, *offset};
        const auto symbol = Covering(mSymbols, address);
        // An address before the section's first symbol has none, nor one
        // past the end of the symbol before it.
        if (symbol == mSymbols.end() || symbol->first.first != *section || symbol->first.second > *offset)
            continue;
        const std::optional<uint32_t>& length = symbol->second.length;
        if (length && *offset - symbol->first.second >= std::max<uint32_t>(*length, 1))
            continue;
        std::string replacement = Readable(symbol->second.name);
        if (const uint32_t displacement = *offset - symbol->first.second; displacement != 0)
            replacement += Hex("+0x%X", displacement);
        const auto source = Covering(mLines, address);
        if (source != mLines.end() && source->first.first == *section && source->first.second <= *offset)
            replacement += "\r\n    " + source->second.file + " line " + std::to_string(source->second.line) +
                           Hex(" +0x%X", *offset - source->first.second);
        // The scan goes on after the replacement: a name or a source file
        // may hold an address, even the one it replaces.
        text.replace(colon - 4, 13, replacement);
        from = colon - 4 + replacement.size();
    }
}

} // namespace Vorn
