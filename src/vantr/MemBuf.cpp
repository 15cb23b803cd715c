/*
 * Keeps written characters in one reallocated block and serves reads from the same block. The
 * stream pointers hold the read and write positions, measured as offsets from the block's start
 * because pbase moves with each setp. Writes inside the put area bypass overflow, so the get area
 * can lag behind until underflow extends it to the write position.
 */
#include "vantr/MemBuf.h"

#include <cstdlib>
#include <limits>

namespace vantr::io {

namespace {

constexpr std::size_t kFirstBlock = 4096;

using traits = std::char_traits<char>;

} // namespace

MemBuf::~MemBuf()
{
    std::free(m_block);
}

void MemBuf::drop()
{
    std::free(m_block);
    m_block = nullptr;
    m_capacity = 0;
    setg(nullptr, nullptr, nullptr);
    setp(nullptr, nullptr);
}

bool MemBuf::grow()
{
    if (m_capacity > std::numeric_limits<std::size_t>::max() / 2)
        return false;
    // Capacities run 0, 4096, 8192 and so on; the test above keeps the doubling from wrapping.
    const std::size_t capacity = m_capacity * 2 > kFirstBlock ? m_capacity * 2 : kFirstBlock;
    // The offsets are taken before realloc, which may move the block and leave the old pointers
    // dangling.
    const std::size_t read = read_offset();
    const std::size_t read_end = egptr() ? static_cast<std::size_t>(egptr() - m_block) : 0;
    const std::size_t write = write_offset();
    char* block = static_cast<char*>(std::realloc(m_block, capacity));
    if (!block)
        return false;
    m_block = block;
    m_capacity = capacity;
    setg(m_block, m_block + read, m_block + read_end);
    setp(m_block + write, m_block + m_capacity);
    return true;
}

MemBuf::int_type MemBuf::overflow(int_type c)
{
    if (traits::eq_int_type(c, traits::eof()))
        return traits::eof();
    if (write_offset() >= m_capacity && !grow()) {
        // A failed realloc leaves the old block allocated; drop frees it, so everything written so
        // far is lost.
        drop();
        return traits::eof();
    }
    const std::size_t write = write_offset();
    m_block[write] = traits::to_char_type(c);
    setp(m_block + write + 1, m_block + m_capacity);
    setg(m_block, m_block + read_offset(), m_block + write + 1);
    return c;
}

MemBuf::int_type MemBuf::underflow()
{
    if (gptr() && gptr() < egptr())
        return traits::to_int_type(*gptr());
    const std::size_t read = read_offset();
    const std::size_t write = write_offset();
    if (!m_block || read >= write)
        return traits::eof();
    // After writing "abc" and reading 'a', read is 1 and write is 3, so 'b' and 'c' become
    // readable here.
    setg(m_block, m_block + read, m_block + write);
    return traits::to_int_type(*gptr());
}

MemBuf::pos_type MemBuf::seekpos(pos_type position, std::ios_base::openmode which)
{
    const off_type offset = off_type(position);
    if (offset < 0 || static_cast<std::size_t>(offset) > m_capacity)
        return pos_type(off_type(-1));
    char* target = m_block + offset;
    // The get area is left empty on purpose of the next read, which goes through underflow and is
    // checked against the write position.
    if (which & std::ios_base::in)
        setg(m_block, target, target);
    if (which & std::ios_base::out)
        setp(target, m_block + m_capacity);
    return position;
}

MemBuf::pos_type MemBuf::seekoff(off_type offset, std::ios_base::seekdir whence,
                                 std::ios_base::openmode which)
{
    off_type base;
    // The end is that of the block, not of the written text: with 10 bytes in a first block it is
    // 4096.
    if (whence == std::ios_base::beg)
        base = 0;
    else if (whence == std::ios_base::cur && (which & std::ios_base::in))
        base = static_cast<off_type>(read_offset());
    else if (whence == std::ios_base::cur && (which & std::ios_base::out))
        base = static_cast<off_type>(write_offset());
    else if (whence == std::ios_base::end)
        base = static_cast<off_type>(m_capacity);
    else
        return pos_type(off_type(-1));
    return seekpos(pos_type(base + offset), which);
}

} // namespace vantr::io
