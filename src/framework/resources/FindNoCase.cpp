/*
 * Tries each start position from the left, comparing character by character and folding only ASCII
 * letters; other bytes must match exactly.
 */
#include "framework/resources/FindNoCase.h"

namespace Vorn {

namespace {

char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

int FindNoCase(std::string_view text, std::string_view pattern)
{
    // An empty text gives -1 whatever the pattern is.
    if (text.empty() || pattern.size() > text.size())
        return -1;
    for (size_t start = 0; start + pattern.size() <= text.size(); ++start) {
        size_t i = 0;
        while (i < pattern.size() && LowerAscii(text[start + i]) == LowerAscii(pattern[i]))
            ++i;
        if (i == pattern.size())
            return static_cast<int>(start);
    }
    return -1;
}

} // namespace Vorn
