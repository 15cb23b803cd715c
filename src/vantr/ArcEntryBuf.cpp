/*
 * Serves reads and seeks from a string held in memory, whose whole length is made the get area
 * once at construction. Seeking therefore only moves gptr.
 */
#include "vantr/ArcEntryBuf.h"

namespace vantr::io {

ArcEntryBuf::ArcEntryBuf(std::string name, std::string bytes) : m_name(std::move(name)), m_bytes(std::move(bytes))
{
    char* begin = m_bytes.data();
    setg(begin, begin, begin + m_bytes.size());
}

const ErrorInfo* ArcEntryBuf::error_info() const
{
    return nullptr;
}

const char* ArcEntryBuf::name() const
{
    return m_name.c_str();
}

ArcEntryBuf::pos_type ArcEntryBuf::seekoff(off_type offset, std::ios_base::seekdir whence,
                                           std::ios_base::openmode which)
{
    off_type base = 0;
    if (whence == std::ios_base::cur)
        base = gptr() - eback();
    else if (whence == std::ios_base::end)
        base = egptr() - eback();
    // With 10 bytes, an offset of -3 from the end gives 10 - 3 = 7.
    return seekpos(pos_type(base + offset), which);
}

ArcEntryBuf::pos_type ArcEntryBuf::seekpos(pos_type position, std::ios_base::openmode which)
{
    const off_type target = position;
    // A target equal to the size is allowed and means the end of the data. A refused seek leaves
    // the read position where it was.
    if (!(which & std::ios_base::in) || target < 0 || target > egptr() - eback())
        return pos_type(off_type(-1));
    setg(eback(), eback() + target, egptr());
    return position;
}

} // namespace vantr::io
