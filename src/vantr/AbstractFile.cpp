/*
 * Tracks the open mode around the slots a derived file supplies: a nonzero mode means open, so
 * open stores it only after do_open succeeds and close clears it only after do_close does.
 */
#include "vantr/AbstractFile.h"

#include "platform/files/FileSystem.h"

#include <algorithm>

namespace vantr {

bool AbstractFile::open(const char* name, int mode)
{
    if (!do_open(name, mode))
        return false;
    m_mode = mode;
    return true;
}

bool AbstractFile::close()
{
    if (m_mode == 0 || !do_close())
        return false;
    m_mode = 0;
    return true;
}

std::int64_t AbstractFile::text_length(const char* begin, const char* end) const
{
    // The four characters "a\nb\n" give 6 in text mode and 4 in binary.
    std::int64_t length = end - begin;
    if (!(m_mode & kBinary))
        length += std::count(begin, end, '\n');
    return length;
}

std::size_t AbstractFile::page_size()
{
    static const std::size_t size = platform::page_size();
    return size;
}

} // namespace vantr
