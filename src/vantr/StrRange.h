#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vantr {

// A non-owning view of narrow text; an empty range may hold two null pointers.
class StrRange
{
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    StrRange() = default;
    StrRange(const char* begin, std::size_t length) : m_begin(begin), m_end(begin + length) {}
    StrRange(const char* begin, const char* end) : m_begin(begin), m_end(end) {}
    // A null text gives the empty range.
    StrRange(const char* text);
    StrRange(const std::string& text) : StrRange(text.data(), text.size()) {}

    const char* begin() const { return m_begin; }
    const char* end() const { return m_end; }
    std::size_t size() const { return static_cast<std::size_t>(m_end - m_begin); }
    bool empty() const { return m_begin == m_end; }
    std::string_view view() const { return {m_begin, size()}; }
    std::string str() const { return std::string(view()); }

    // The index of the last character before `position` (the whole text when
    // `position` is npos or not below the size) that is one of `characters`;
    // npos when there is none. The count argument is accepted and not used.
    std::size_t find_last_of(const char* characters, std::size_t position = npos,
                             std::size_t count = 0) const;

private:
    const char* m_begin = nullptr;
    const char* m_end = nullptr;
};

} // namespace vantr
