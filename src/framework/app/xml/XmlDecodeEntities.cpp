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

// The character of the entity named from `first` to `last`; '&' for a
// name that is none.
wchar_t Decoded(const wchar_t* first, const wchar_t* last)
{
    const size_t size = static_cast<size_t>(last - first);
    for (const auto& [entity, character] : kEntities) {
        if (entity.size() != size)
            continue;
        size_t k = 0;
        while (k < size && first[k] == entity[k])
            ++k;
        if (k == size)
            return character;
    }
    return L'&';
}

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
    // written over the text already read. Texts are short: plain loops
    // beat library searches and moves.
    wchar_t* const chars = text.data();
    const size_t size = text.size();
    size_t i = 0;
    while (i < size && chars[i] != L'&')
        ++i;
    size_t out = i;
    while (i < size) {
        // Once no ';' follows, none follows any later '&' either: the rest
        // stays as it stands.
        size_t semicolon = i + 1;
        while (semicolon < size && chars[semicolon] != L';')
            ++semicolon;
        if (semicolon == size)
            break;
        chars[out++] = Decoded(chars + i + 1, chars + semicolon);
        for (i = semicolon + 1; i < size && chars[i] != L'&'; ++i)
            chars[out++] = chars[i];
    }
    for (; i < size; ++i)
        chars[out++] = chars[i];
    if (out < size)
        text.resize(out);
}

} // namespace Vorn
