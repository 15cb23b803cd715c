#include "platform/files/FileHandle.h"

#include "platform/files/FileFaults.h"
#include "platform/files/PathLookup.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr char kCtrlZ = 26;
constexpr char kCr = 13;
constexpr char kLf = 10;

int access_mode(int mode)
{
    return mode & ~(open_mode::kAte | open_mode::kBinary);
}

// Closes `fd` without disturbing the errno of the failure being reported.
void close_keeping_errno(int fd)
{
    int saved = errno;
    ::close(fd);
    errno = saved;
}

// Opens `native`. A writer takes the lock that the file layer's writers hold,
// and its moves, replaces and deletes for as long as they take (EBUSY when
// it is held), before the file is emptied, so a busy file keeps its bytes.
// A name that the lock's holder moved or deleted between the open and the
// lock is opened again, so the lock is always on the file of that name.
int open_native(const std::string& native, int flags, bool writes)
{
    constexpr int kAttempts = 8;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const int fd = ::open(native.c_str(), flags, 0666);
        if (fd < 0)
            return -1;
        struct stat info;
        if (::fstat(fd, &info) != 0) {
            close_keeping_errno(fd);
            return -1;
        }
        if (S_ISDIR(info.st_mode)) {
            ::close(fd);
            errno = EACCES;
            return -1;
        }
        if (!writes)
            return fd;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            errno = errno == EWOULDBLOCK ? EBUSY : errno;
            close_keeping_errno(fd);
            return -1;
        }
        struct stat named;
        if (::stat(native.c_str(), &named) == 0 && named.st_dev == info.st_dev && named.st_ino == info.st_ino)
            return fd;
        ::close(fd);
    }
    errno = EBUSY;
    return -1;
}

} // namespace

FileHandle::~FileHandle()
{
    close();
}

bool FileHandle::mode_supported(int mode)
{
    using namespace open_mode;
    switch (access_mode(mode)) {
    case kIn:
    case kOut:
    case kOut | kApp:
    case kIn | kOut:
    case kOut | kTrunc:
    case kIn | kOut | kTrunc:
        return true;
    default:
        return false;
    }
}

bool FileHandle::open(std::string_view name, int mode)
{
    if (is_open()) {
        errno = EBUSY;
        return false;
    }
    if (!mode_supported(mode)) {
        errno = EINVAL;
        return false;
    }
    const int access = access_mode(mode);
    const bool writes = (access & open_mode::kOut) != 0;
    int flags = O_CLOEXEC;
    if (!writes)
        flags |= O_RDONLY;
    else
        flags |= ((access & open_mode::kIn) ? O_RDWR : O_WRONLY) | O_CREAT;

    if (writes && FileFaults::fail_now())
        return false;
    const int fd = open_native(native_path(name), flags, writes);
    if (fd < 0)
        return false;
    if ((access & open_mode::kTrunc) && ::ftruncate(fd, 0) != 0) {
        close_keeping_errno(fd);
        return false;
    }
    if ((mode & open_mode::kAte) && ::lseek(fd, 0, SEEK_END) < 0) {
        close_keeping_errno(fd);
        return false;
    }
    m_native = fd;
    m_mode = mode;
    m_owned = true;
    return true;
}

bool FileHandle::attach(Native native, int mode)
{
    if (is_open() || native == kInvalid) {
        errno = is_open() ? EBUSY : EBADF;
        return false;
    }
    m_native = native;
    m_mode = mode;
    m_owned = false;
    return true;
}

bool FileHandle::close()
{
    if (!is_open())
        return false;
    bool ok = true;
    if (m_owned)
        ok = ::close(m_native) == 0 && !((m_mode & open_mode::kOut) && FileFaults::fail_now());
    m_native = kInvalid;
    m_mode = 0;
    m_owned = false;
    return ok;
}

bool FileHandle::read(void* buffer, size_t count, size_t& done)
{
    done = 0;
    if (!is_open()) {
        errno = EBADF;
        return false;
    }
    // A text chunk can shrink to nothing (a lone CR before its LF); read on
    // then, so 0 bytes always means the end of the data.
    for (;;) {
        ssize_t got;
        do
            got = ::read(m_native, buffer, count);
        while (got < 0 && errno == EINTR);
        if (got < 0)
            return false;
        done = static_cast<size_t>(got);
        if (done == 0 || (m_mode & open_mode::kBinary))
            return true;
        bool ended = false;
        done = translate_text(static_cast<char*>(buffer), done, ended);
        if (done > 0 || ended)
            return true;
    }
}

size_t FileHandle::translate_text(char* bytes, size_t count, bool& ended)
{
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        char c = bytes[i];
        if (c == kCtrlZ) {
            // The data ends here: leave the position on the Ctrl-Z so every
            // later read stops at it too.
            ::lseek(m_native, -static_cast<off_t>(count - i), SEEK_CUR);
            ended = true;
            break;
        }
        if (c == kCr) {
            if (i + 1 < count) {
                if (bytes[i + 1] == kLf)
                    continue;
            } else {
                char next = 0;
                ssize_t got;
                do
                    got = ::read(m_native, &next, 1);
                while (got < 0 && errno == EINTR);
                if (got == 1) {
                    ::lseek(m_native, -1, SEEK_CUR);
                    if (next == kLf)
                        continue;
                }
            }
        }
        bytes[kept++] = c;
    }
    return kept;
}

bool FileHandle::write(const void* buffer, size_t count, size_t& done)
{
    done = 0;
    if (!is_open()) {
        errno = EBADF;
        return false;
    }
    if (FileFaults::fail_now())
        return false;
    const char* bytes = static_cast<const char*>(buffer);
    while (done < count) {
        if ((m_mode & open_mode::kApp) && ::lseek(m_native, 0, SEEK_END) < 0)
            return false;
        ssize_t put = ::write(m_native, bytes + done, count - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0) {
            if (put == 0)
                errno = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(put);
    }
    return true;
}

int64_t FileHandle::seek(int64_t distance, int whence)
{
    if (!is_open()) {
        errno = EBADF;
        return -1;
    }
    static const int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (whence < 0 || whence > 2) {
        errno = EINVAL;
        return -1;
    }
    return ::lseek(m_native, static_cast<off_t>(distance), kWhence[whence]);
}

int64_t FileHandle::size() const
{
    struct stat info;
    if (!is_open() || ::fstat(m_native, &info) != 0)
        return -1;
    return info.st_size;
}

bool FileHandle::flush()
{
    if (!is_open()) {
        errno = EBADF;
        return false;
    }
    return ::fsync(m_native) == 0 || errno == EINVAL || errno == EROFS;
}

bool FileHandle::set_end()
{
    if (!is_open()) {
        errno = EBADF;
        return false;
    }
    off_t here = ::lseek(m_native, 0, SEEK_CUR);
    return here >= 0 && ::ftruncate(m_native, here) == 0;
}

} // namespace platform
