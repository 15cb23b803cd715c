#pragma once

#include "vantr/AbstractFile.h"
#include "vantr/SystemErrorInfo.h"

#include "platform/files/FileHandle.h"

#include <string>

namespace vantr {

// A file of the system. Open modes (with ate and binary aside): in reads an
// existing file; out and out+app write, creating the file and keeping its
// bytes; in+out both; out+trunc and in+out+trunc empty it; any other mode is
// refused. Open, read, write and flush failures are logged on "vantr.io"
// with the system's text; nothing throws. Without the binary bit reads turn
// CR LF into LF and stop at Ctrl-Z.
class File : public AbstractFile
{
public:
    using Handle = platform::FileHandle::Native;
    static constexpr Handle kInvalidHandle = platform::FileHandle::kInvalid;

    File();
    ~File() override;

    // Works on an open system handle without owning it.
    bool attach(Handle handle, int mode);
    Handle handle() const { return m_handle.native(); }

    const ErrorInfo& error_info() const override { return m_error; }

    // Paths are narrow text in the ANSI code page.
    static bool exists(const char* path);
    static bool exists(const std::string& path);
    static bool remove(const std::string& path);
    // Creates the folders of `to`, then moves; fails when `to` exists.
    static bool move(const std::string& from, const std::string& to);
    // Creates the folders of `to`, then puts `from` in its place in one
    // step, so `to` holds either its old or its new content at any moment.
    static bool replace(const std::string& from, const std::string& to);
    // Creates the folders of `to`, then copies; without `overwrite` an
    // existing `to` makes the copy fail.
    static bool copy(const std::string& from, const std::string& to, bool overwrite);

private:
    bool do_open(const char* name, int mode) override;
    bool do_close() override;
    std::int64_t do_size() override;
    bool do_flush() override;
    std::size_t do_read(void* buffer, std::size_t count) override;
    std::size_t do_write(const void* buffer, std::size_t count) override;
    std::int64_t do_seek(std::int64_t offset, int whence) override;

    // Stores errno as the last failure and logs `what` with its text.
    void report(const char* what);

    platform::FileHandle m_handle;
    SystemErrorInfo m_error;
};

} // namespace vantr
