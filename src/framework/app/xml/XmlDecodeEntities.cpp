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
    std::wstring out(text);
    XmlDecodeEntitiesInPlace(out);
    return out;
}

void XmlDecodeEntitiesInPlace(std::wstring& text)
{
    // Every entity is longer than its character, so the decoded text is
    // written over the text already read.
    size_t i = text.find(L'&');
    size_t out = i;
    // Once no ';' follows, none follows any later '&' either.
    bool semicolonsLeft = true;
    while (i < text.size()) {
        const wchar_t c = text[i];
        const size_t semicolon = c == L'&' && semicolonsLeft ? text.find(L';', i) : std::wstring::npos;
        if (semicolon == std::wstring::npos) {
            semicolonsLeft = semicolonsLeft && c != L'&';
            text[out++] = c;
            ++i;
            continue;
        }
        const std::wstring_view name = std::wstring_view(text).substr(i + 1, semicolon - i - 1);
        wchar_t decoded = L'&';
        for (const auto& [entity, character] : kEntities)
            if (name == entity)
                decoded = character;
        text[out++] = decoded;
        i = semicolon + 1;
    }
    if (out < text.size())
        text.resize(out);
}

} // namespace Vorn
