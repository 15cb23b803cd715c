/*
 * Ties a stream buffer to a file object held inside it, so that closing or destroying the buffer
 * writes pending output and closes the file.
 */
#include "vantr/FileBuf.h"

namespace vantr::io {

FileBuf::FileBuf()
{
    set_file(&m_own_file);
}

FileBuf::FileBuf(const std::string& name, int mode)
{
    set_file(&m_own_file);
    set_name(name);
    m_own_file.open(name.c_str(), mode);
}

FileBuf::FileBuf(File::Handle handle, int mode)
{
    set_file(&m_own_file);
    m_own_file.attach(handle, mode);
}

FileBuf::~FileBuf()
{
    close();
}

FileBuf* FileBuf::open(const std::string& name, int mode)
{
    return m_own_file.open(name.c_str(), mode) ? this : nullptr;
}

FileBuf* FileBuf::close()
{
    bool written = true;
    // Pending output must go out before the file closes; a failed write does not stop the close.
    if (in_output())
        written = !traits_type::eq_int_type(overflow(traits_type::eof()), traits_type::eof());
    const bool closed = m_own_file.close();
    reset_modes();
    return written && closed ? this : nullptr;
}

} // namespace vantr::io
