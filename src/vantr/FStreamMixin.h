#pragma once

#include "vantr/FileBuf.h"

namespace vantr::io {

// Holds the file buffer of a file stream; it goes before the stream parts,
// closing the file.
class FStreamMixin
{
public:
    FileBuf& file_buf() noexcept { return m_file_buf; }
    const FileBuf& file_buf() const noexcept { return m_file_buf; }

private:
    FileBuf m_file_buf;
};

} // namespace vantr::io
