/*
 * Measures C text into a range and searches a range backwards.
 */
#include "vantr/StrRange.h"

#include <cstring>

namespace vantr {

StrRange::StrRange(const char* text)
    : m_begin(text), m_end(text ? text + std::strlen(text) : nullptr)
{
}

std::size_t StrRange::find_last_of(const char* characters, std::size_t position, std::size_t) const
{
    std::size_t limit = position < size() ? position : size();
    while (limit > 0) {
        --limit;
        // strchr also matches the terminating zero of the set, so a zero byte inside the range
        // must be ruled out separately.
        if (std::strchr(characters, m_begin[limit]) && m_begin[limit] != '\0')
            return limit;
    }
    return npos;
}

} // namespace vantr
