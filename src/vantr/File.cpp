/*
 * Carries out the file operations on a platform handle and turns their failures into a stored
 * error and a log line on "vantr.io". The do_ methods are overrides reached through the base
 * class. Reading, writing and flushing pass a failure to one helper that takes the reason from
 * errno, while opening does this itself because it also picks the channel. The static path
 * operations share no state with an open file.
 */
#include "vantr/File.h"

#include "vantr/FileFolders.h"
#include "vantr/LogChannel.h"

#include "platform/files/FileSystem.h"

#include <cerrno>
#include <ostream>

namespace vantr {

namespace {

// The channels are never destroyed: files are still written while the
// process log flushes during exit, after function-local statics are gone.
const LogChannel& io_error()
{
    static const LogChannel* const channel = new LogChannel("vantr.io", LogChannel::kError);
    return *channel;
}

const LogChannel& io_warning()
{
    static const LogChannel* const channel = new LogChannel("vantr.io", LogChannel::kWarning);
    return *channel;
}

const LogChannel& io_info()
{
    static const LogChannel* const channel = new LogChannel("vantr.io", LogChannel::kInfo);
    return *channel;
}

} // namespace

File::File() = default;

File::~File()
{
    // Closing has to happen here: once the base destructor runs, a virtual call no longer reaches
    // do_close of this class.
    close();
}

bool File::attach(Handle handle, int mode)
{
    // The mode is stored only after the handle was accepted, so a refused attach leaves it as it
    // was.
    if (is_open() || !m_handle.attach(handle, mode))
        return false;
    set_mode(mode);
    return true;
}

void File::report(const char* what)
{
    // An errno of 0 is replaced by EIO, so a failure is never stored as "no error".
    m_error.set_code(errno != 0 ? errno : EIO);
    io_error().entry() << what << m_error << std::endl;
}

bool File::do_open(const char* name, int mode)
{
    // These refusals neither set the error nor log; only a failed system open does.
    if (is_open() || m_handle.is_open() || !platform::FileHandle::mode_supported(mode))
        return false;
    const char* shown = name ? name : "";
    if (!m_handle.open(shown, mode)) {
        m_error.set_code(errno != 0 ? errno : EIO);
        // A missing input file is only worth a detailed warning.
        LogEntry entry = (mode & kIn) ? io_warning().entry(1) : io_error().entry();
        // A mode with kIn, in+out included, was given the warning channel; only pure output logs
        // an error.
        entry << "'" << shown << "' open failed: " << m_error << std::endl;
        return false;
    }
    io_info().entry(5) << "'" << shown << "' file opened." << std::endl;
    return true;
}

bool File::do_close()
{
    return m_handle.close();
}

std::int64_t File::do_size()
{
    // Callers see a size that cannot be read as 0, the same as an empty file.
    std::int64_t size = m_handle.size();
    return size < 0 ? 0 : size;
}

bool File::do_flush()
{
    if (!m_handle.is_open())
        return false;
    if (m_handle.flush())
        return true;
    report("flush failed: ");
    return false;
}

std::size_t File::do_read(void* buffer, std::size_t count)
{
    // Returned even after a failure, so the caller learns how much the handle did deliver.
    std::size_t done = 0;
    if (!m_handle.read(buffer, count, done))
        report("reading failed: ");
    return done;
}

std::size_t File::do_write(const void* buffer, std::size_t count)
{
    std::size_t done = 0;
    if (!m_handle.write(buffer, count, done))
        report("writing failed: ");
    return done;
}

std::int64_t File::do_seek(std::int64_t offset, int whence)
{
    // From the end, an offset may go back as far as the start: with a size of 100, -100 is passed
    // on and -101 gives -1. Moves from the current position (whence 1) are left to the handle to
    // judge.
    if ((whence == 0 && offset < 0) || (whence == 2 && offset < -do_size()) || whence < 0 ||
        whence > 2)
        return -1;
    return m_handle.seek(offset, whence);
}

bool File::exists(const char* path)
{
    return path && platform::file_attributes(path) != platform::attribute::kInvalid;
}

bool File::exists(const std::string& path)
{
    return exists(path.c_str());
}

bool File::remove(const std::string& path)
{
    return platform::delete_file(path);
}

bool File::move(const std::string& from, const std::string& to)
{
    create_file_folders(to);
    return platform::move_file(from, to);
}

bool File::replace(const std::string& from, const std::string& to)
{
    create_file_folders(to);
    return platform::replace_file(from, to);
}

bool File::copy(const std::string& from, const std::string& to, bool overwrite)
{
    create_file_folders(to);
    // The platform call takes the opposite sense: true there means fail if the target exists.
    return platform::copy_file(from, to, !overwrite);
}

} // namespace vantr
