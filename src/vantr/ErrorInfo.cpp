/*
 * Turns a chain of failure records into one text, innermost cause first, inside a buffer of fixed
 * size. Each step takes the length used so far and returns the new one, so the parts join without
 * rescanning. An inner context "a" under an outer "b" reads " ('a') ('b')".
 */
#include "vantr/ErrorInfo.h"

#include <algorithm>
#include <cstring>
#include <ostream>

namespace vantr {

bool ErrorInfo::begin(char* buffer, int size) noexcept
{
    if (buffer == nullptr || size <= 0)
        return false;
    buffer[0] = '\0';
    return true;
}

int ErrorInfo::append(char* buffer, int size, int used, std::string_view text) noexcept
{
    // One character is kept for the terminator: size 10 with 7 used leaves room for 2, and a
    // longer text is cut to those.
    const int room = size - 1 - used;
    if (room <= 0)
        return used;
    const int count = static_cast<int>(std::min<std::size_t>(text.size(), static_cast<std::size_t>(room)));
    std::memcpy(buffer + used, text.data(), static_cast<std::size_t>(count));
    buffer[used + count] = '\0';
    return used + count;
}

int ErrorInfo::append_base(char* buffer, int size, int used) const
{
    // The inner record sees only the rest of the buffer and returns its own count, which is added
    // to the total.
    if (inner != nullptr && used < size - 1)
        used += inner->format(buffer + used, size - used);
    if (context != nullptr && context[0] != '\0') {
        used = append(buffer, size, used, " ('");
        used = append(buffer, size, used, context);
        used = append(buffer, size, used, "')");
    }
    return used;
}

int ErrorInfo::format(char* buffer, int size) const
{
    if (!begin(buffer, size))
        return 0;
    return append_base(buffer, size, 0);
}

std::ostream& operator<<(std::ostream& out, const ErrorInfo& info)
{
    char text[4096];
    info.format(text, sizeof text);
    return out << text;
}

} // namespace vantr
