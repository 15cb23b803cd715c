#pragma once

#include "vantr/StrRange.h"

#include <cstddef>

namespace vantr {

// A path of at most 260 narrow characters held inside the object, so path
// work in the file layer needs no heap allocation. Text that would not fit
// is refused: the operation answers false and the content stays as it was.
class PathBuffer
{
public:
    static constexpr std::size_t kCapacity = 260;
    static constexpr std::size_t npos = StrRange::npos;

    PathBuffer() = default;
    // A copy of `length` characters; empty when they do not fit.
    PathBuffer(const char* begin, std::size_t length);

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    // The characters, terminated.
    const char* c_str() const { return m_chars; }
    StrRange range() const { return {m_chars, m_size}; }
    char back() const { return m_size ? m_chars[m_size - 1] : '\0'; }

    bool assign(const char* text);
    bool assign(StrRange text);
    bool append(const char* text);
    bool append(const PathBuffer& other);
    bool append(StrRange text);
    // Removes min(count, size - position) characters at `position`; npos
    // means to the end. A position past the end removes nothing.
    void erase(std::size_t position, std::size_t count = npos);

    // As StrRange::find_last_of.
    std::size_t find_last_of(const char* characters, std::size_t position = npos,
                             std::size_t count = 0) const;

private:
    char m_chars[kCapacity + 1] = {};
    std::size_t m_size = 0;
};

} // namespace vantr
