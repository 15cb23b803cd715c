#include "framework/app/xml/XmlDecodeEntities.h"

#include <array>
#include <utility>

namespace Vorn {

namespace {

constexpr std::array<std::pair<std::wstring_view, wchar_t>, 7> kEntities = {{
    {L"lt", L'<'},
    {L"amp", L'&'},
    {L"gt", L'>'},
    {L"quot", L'"'},
    {L"apos", L'\''},
    {L"nbsp", L' '},
    {L"cr", L'\n'},
}};

} // namespace

std::wstring XmlDecodeEntities(std::wstring_view text)
{
    std::wstring out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const wchar_t c = text[i];
        const size_t semicolon = c == L'&' ? text.find(L';', i) : std::wstring_view::npos;
        if (semicolon == std::wstring_view::npos) {
            out += c;
            ++i;
            continue;
        }
        const std::wstring_view name = text.substr(i + 1, semicolon - i - 1);
        wchar_t decoded = L'&';
        for (const auto& [entity, character] : kEntities)
            if (name == entity)
                decoded = character;
        out += decoded;
        i = semicolon + 1;
    }
    return out;
}

} // namespace Vorn
