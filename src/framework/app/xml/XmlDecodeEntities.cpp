#include "framework/app/xml/XmlDecodeEntities.h"

#include <algorithm>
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
    // written over the text already read; the stretches between entities
    // move a block at a time.
    size_t i = text.find(L'&');
    if (i == std::wstring::npos)
        return;
    size_t out = i;
    wchar_t* const chars = text.data();
    while (i < text.size()) {
        // Once no ';' follows, none follows any later '&' either: the rest
        // stays as it stands.
        const size_t semicolon = text.find(L';', i);
        if (semicolon == std::wstring::npos)
            break;
        const std::wstring_view name(chars + i + 1, semicolon - i - 1);
        wchar_t decoded = L'&';
        for (const auto& [entity, character] : kEntities)
            if (name.size() == entity.size() && std::equal(name.begin(), name.end(), entity.begin()))
                decoded = character;
        chars[out++] = decoded;
        i = semicolon + 1;
        const size_t next = std::min(text.find(L'&', i), text.size());
        std::copy(chars + i, chars + next, chars + out);
        out += next - i;
        i = next;
    }
    std::copy(chars + i, chars + text.size(), chars + out);
    out += text.size() - i;
    if (out < text.size())
        text.resize(out);
}

} // namespace Vorn
