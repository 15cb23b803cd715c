/*
 * Runs an object stream over a file buffer, clearing the old state before an open and reading the
 * header after one that succeeded.
 */
#include "vantr/IFStream.h"

#include "platform/files/FileHandle.h"
#include "vantr/ErrorInfo.h"

namespace vantr::io {

IFStream::IFStream()
{
    IStream::init(&file_buf());
}

IFStream::IFStream(const std::string& path, int mode, std::uint32_t exception_mask) : IFStream()
{
    open(path, mode, exception_mask);
}

void IFStream::open(const std::string& path, int mode, std::uint32_t exception_mask)
{
    if (file_buf().is_open())
        close();
    clear();
    // Set before the file is opened, so the caller's mask already governs a failure to open.
    exceptions(exception_mask);
    set_name(path);
    if (!file_buf().open(path, mode | platform::open_mode::kIn | platform::open_mode::kBinary)) {
        setstate(failbit, ErrorInfo(path.c_str(), file_buf().error_info()));
        return;
    }
    if (!(flags() & kRaw))
        read_header();
}

void IFStream::close()
{
    file_buf().close();
    reset_input();
}

} // namespace vantr::io
