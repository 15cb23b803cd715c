#pragma once

#include "vantr/BasicFileBuf.h"
#include "vantr/File.h"

#include <string>

namespace vantr::io {

// A file stream buffer that owns the file it works on.
class FileBuf : public BasicFileBuf
{
public:
    FileBuf();
    // Opens `name` with the standard open-mode bits; a failure leaves the
    // buffer closed (the file has logged why).
    FileBuf(const std::string& name, int mode);
    // Works on an open system handle, which the buffer does not close.
    FileBuf(File::Handle handle, int mode);
    ~FileBuf() override;

    // The buffer, or null when the file did not open. The stored name stays.
    FileBuf* open(const std::string& name, int mode);
    bool is_open() const { return m_own_file.is_open(); }
    // Writes pending output and closes the file; the buffer when both
    // succeeded, else null.
    FileBuf* close();

private:
    File m_own_file;
};

} // namespace vantr::io
