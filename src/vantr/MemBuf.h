#pragma once

#include <cstddef>
#include <streambuf>

namespace vantr::io {

// A growing block of memory to write and read back: the block doubles (at
// least 4096 bytes) when a write reaches its end, and everything written is
// readable. Positions beyond the block are refused.
class MemBuf : public std::streambuf
{
public:
    MemBuf() = default;
    ~MemBuf() override;
    MemBuf(const MemBuf&) = delete;
    MemBuf& operator=(const MemBuf&) = delete;

    // The bytes the block can hold.
    std::size_t capacity() const { return m_capacity; }

protected:
    int_type overflow(int_type c) override;
    int_type underflow() override;
    pos_type seekoff(off_type offset, std::ios_base::seekdir whence,
                     std::ios_base::openmode which) override;
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override;

private:
    std::size_t write_offset() const { return pptr() ? static_cast<std::size_t>(pptr() - m_block) : 0; }
    std::size_t read_offset() const { return gptr() ? static_cast<std::size_t>(gptr() - m_block) : 0; }
    bool grow();
    void drop();

    char* m_block = nullptr;
    std::size_t m_capacity = 0;
};

} // namespace vantr::io
