/*
 * Opens and closes an output file, turning a failed open or close into the stream's fail bit
 * together with the file buffer's error details.
 */
#include "vantr/OFStream.h"

#include "platform/files/FileHandle.h"
#include "vantr/ErrorInfo.h"
#include "vantr/FileFolders.h"

namespace vantr::io {

OFStream::OFStream()
{
    OStream::init(&file_buf());
}

OFStream::OFStream(const std::string& path, int mode, std::uint32_t exception_mask) : OFStream()
{
    open(path, mode, exception_mask);
}

void OFStream::open(const std::string& path, int mode, std::uint32_t exception_mask)
{
    if (file_buf().is_open())
        close();
    clear();
    exceptions(exception_mask);
    set_name(path);
    if (!file_buf().open(path, mode | platform::open_mode::kOut | platform::open_mode::kBinary)) {
        setstate(failbit, ErrorInfo(path.c_str(), file_buf().error_info()));
        return;
    }
    // This is decided once per open, so kRaw has to be set by now to keep the header out.
    if (!(flags() & kRaw))
        write_header();
}

void OFStream::close()
{
    // Pending output is written by the close: a failure there is a failed save.
    const bool written = !is_open() || file_buf().close() != nullptr;
    // The reset runs after a failed close too; the saved result lets the failure be raised after
    // it.
    reset();
    if (!written)
        setstate(failbit, ErrorInfo(name().c_str(), file_buf().error_info()));
}

void open_for_writing(OFStream& stream, const std::string& path, int mode, std::uint32_t exception_mask)
{
    // If the folders cannot be made, open is not called and the stream is left as it was.
    if (create_file_folders(path))
        stream.open(path, mode, exception_mask);
}

} // namespace vantr::io
