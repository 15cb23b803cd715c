/*
 * Edits a fixed-size path in place. Assigning and appending check the space before they touch a
 * character, so refused text alters nothing, and each change ends by writing the terminator at the
 * new size. The overloads for other forms of text lead to the StrRange versions.
 */
#include "vantr/PathBuffer.h"

#include <cstring>

namespace vantr {

PathBuffer::PathBuffer(const char* begin, std::size_t length)
{
    assign(StrRange(begin, length));
}

bool PathBuffer::assign(const char* text)
{
    return assign(StrRange(text));
}

bool PathBuffer::assign(StrRange text)
{
    if (text.size() > kCapacity)
        return false;
    if (!text.empty())
        std::memmove(m_chars, text.begin(), text.size());
    m_size = text.size();
    m_chars[m_size] = '\0';
    return true;
}

bool PathBuffer::append(const char* text)
{
    return append(StrRange(text));
}

bool PathBuffer::append(const PathBuffer& other)
{
    return append(other.range());
}

bool PathBuffer::append(StrRange text)
{
    // The subtraction cannot wrap, since m_size never exceeds kCapacity; 250 characters held leave
    // room for 10.
    if (text.size() > kCapacity - m_size)
        return false;
    if (!text.empty())
        std::memmove(m_chars + m_size, text.begin(), text.size());
    m_size += text.size();
    m_chars[m_size] = '\0';
    return true;
}

void PathBuffer::erase(std::size_t position, std::size_t count)
{
    if (position >= m_size)
        return;
    // Compared rather than added, because position + npos would wrap around.
    std::size_t removed = count < m_size - position ? count : m_size - position;
    std::memmove(m_chars + position, m_chars + position + removed, m_size - position - removed);
    m_size -= removed;
    m_chars[m_size] = '\0';
}

std::size_t PathBuffer::find_last_of(const char* characters, std::size_t position,
                                     std::size_t count) const
{
    return range().find_last_of(characters, position, count);
}

} // namespace vantr
