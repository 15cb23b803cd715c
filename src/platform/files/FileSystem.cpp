/*
 * Carries out the program's file operations through POSIX calls. A path given by a caller is first
 * turned by native_path into the UTF-8 name on disk, and the work is done on that name. Moving,
 * replacing or deleting a file takes the writers' flock through WriterLock and holds it until the
 * rename or unlink is over. Replaced content is written to a temporary file beside the target and
 * renamed over it. Errors travel in errno, so cleanup steps save it and put it back around their
 * own calls.
 */
#include "platform/files/FileSystem.h"

#include "platform/files/FileFaults.h"
#include "platform/files/OpenFilePath.h"
#include "platform/system/CodePage.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Attributes of what `native` names; a symbolic link is described by its
// target (a dangling one by the link) and marked.
bool describe(const std::string& native, struct stat& info, bool& link)
{
    // lstat comes first because stat follows links: it would hide that the name is a link and
    // would fail on a dangling one.
    if (::lstat(native.c_str(), &info) != 0)
        return false;
    link = S_ISLNK(info.st_mode);
    if (link) {
        // A separate structure, so a failing stat leaves the link's own data in `info`.
        struct stat target;
        if (::stat(native.c_str(), &target) == 0)
            info = target;
    }
    return true;
}

uint32_t attributes_of(const struct stat& info, bool link, std::string_view name)
{
    uint32_t result = link ? attribute::kReparsePoint : 0;
    if (S_ISDIR(info.st_mode))
        result |= attribute::kDirectory;
    else if (S_ISREG(info.st_mode))
        result |= attribute::kArchive;
    else
        result |= attribute::kSystem;
    // The owner's write bit alone decides: an ordinary file with mode 0444 gets kArchive and
    // kReadOnly, 0x21.
    if (!(info.st_mode & S_IWUSR))
        result |= attribute::kReadOnly;
    // The length test leaves out "." and the comparison leaves out "..", so neither folder entry
    // counts as hidden.
    if (name.size() > 1 && name.front() == '.' && name != "..")
        result |= attribute::kHidden;
    return result;
}

std::string_view last_component(std::string_view path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string folder_of(const std::string& native)
{
    // "x" gives ".", "/x" gives "/" and "/a/x" gives "/a".
    size_t slash = native.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : native.substr(0, slash);
}

void close_keeping_errno(int fd)
{
    int saved = errno;
    ::close(fd);
    errno = saved;
}

// Takes the lock of FileHandle's writers on the file `native` names, held
// while the file is moved, replaced or deleted so that no writer opens it
// meanwhile; busy (errno EBUSY) when a writer holds it already. A name that
// cannot be opened for reading has no writer to wait for, and the file that
// `held` locks already needs no second lock.
class WriterLock
{
public:
    // O_NONBLOCK keeps the open from waiting when the name is a FIFO that nobody writes to.
    explicit WriterLock(const std::string& native, const WriterLock* held = nullptr)
        : m_fd(::open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK))
    {
        // An flock belongs to one opening of a file, so a second descriptor for the same file
        // would collide with the lock `held` has. Without this step, replacing a file by itself
        // would report EBUSY.
        if (m_fd >= 0 && held != nullptr && held->locks_file_of(m_fd)) {
            ::close(m_fd);
            m_fd = -1;
        }
        // LOCK_NB returns at once instead of waiting. Only EWOULDBLOCK means a writer; another
        // flock error, as from a file system without locks, lets the operation go on.
        m_busy = m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    }
    ~WriterLock()
    {
        // Closing the descriptor releases the lock. This runs after the caller has computed its
        // result, so errno has to survive it.
        if (m_fd >= 0)
            close_keeping_errno(m_fd);
    }
    WriterLock(const WriterLock&) = delete;
    WriterLock& operator=(const WriterLock&) = delete;

    // Sets errno when asked, not in the constructor, because calls made in between may have
    // changed it.
    bool busy() const
    {
        if (m_busy)
            errno = EBUSY;
        return m_busy;
    }

private:
    bool locks_file_of(int fd) const
    {
        struct stat mine, other;
        // Device and inode together identify a file, so two hard links to it are recognised as
        // one.
        return m_fd >= 0 && ::fstat(m_fd, &mine) == 0 && ::fstat(fd, &other) == 0 && mine.st_dev == other.st_dev &&
               mine.st_ino == other.st_ino;
    }

    int m_fd;
    bool m_busy = false;
};

// Renames in one step; fails (EEXIST) when `native_to` exists.
bool rename_no_replace(const std::string& native_from, const std::string& native_to)
{
    // The kernel checks and renames as one operation, so no other process can create the target in
    // between.
    if (::renameat2(AT_FDCWD, native_from.c_str(), AT_FDCWD, native_to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the no-replace rename: checked, then renamed.
    struct stat info;
    // lstat makes a dangling link at the target count as existing too.
    if (::lstat(native_to.c_str(), &info) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(native_from.c_str(), native_to.c_str()) == 0;
}

bool write_all(int fd, const char* bytes, size_t count)
{
    // write may take fewer bytes than asked: of 100 bytes it may store 60, and the next turn then
    // offers the remaining 40.
    while (count > 0) {
        ssize_t put = ::write(fd, bytes, count);
        if (put < 0 && errno == EINTR)
            continue;
        // A zero result sets no errno, so one is supplied to give the caller a reason.
        if (put <= 0) {
            if (put == 0)
                errno = ENOSPC;
            return false;
        }
        bytes += put;
        count -= static_cast<size_t>(put);
    }
    return true;
}

bool copy_contents(int from, int to)
{
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        if (!write_all(to, buffer, static_cast<size_t>(got)))
            return false;
    }
}

// A new temporary file beside `native_target`, in the same folder so a
// rename can put it in place in one step.
int create_temp_beside(const std::string& native_target, std::string& temp_name)
{
    std::string name(last_component(native_target));
    // "/a/b.txt" gives "/a/.b.txt.XXXXXX". mkstemp overwrites the X characters in place, so
    // `temp_name` afterwards holds the real name that the caller needs for its rename or unlink.
    temp_name = folder_of(native_target) + "/." + name + ".XXXXXX";
    return ::mkstemp(temp_name.data());
}

// Writes a temporary file with `fill`, gives it `mode` and renames it over
// `native_target`; on failure (EBUSY: the target is open for writing) the
// temporary file is removed and the target is untouched.
template <typename Fill>
bool replace_through_temp(const std::string& native_target, mode_t mode, Fill fill)
{
    std::string temp_name;
    int fd = create_temp_beside(native_target, temp_name);
    if (fd < 0)
        return false;
    // mkstemp creates the file with mode 0600, hence the fchmod. fsync comes before the rename so
    // that the target name is not given to data that has yet to reach the disk.
    bool ok = fill(fd) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    if (!ok) {
        close_keeping_errno(fd);
    } else {
        // The target is locked only now, with the content complete, and released at the end of
        // this block. close is checked before the rename because it can still report a failed
        // write.
        const WriterLock target(native_target);
        ok = ::close(fd) == 0 && !target.busy() && ::rename(temp_name.c_str(), native_target.c_str()) == 0;
    }
    if (!ok) {
        int saved = errno;
        ::unlink(temp_name.c_str());
        errno = saved;
    }
    return ok;
}

// Checks that the open `fd` is an ordinary file; closes it (EACCES) when not.
bool regular_file(int fd, struct stat& info)
{
    // On true the caller still owns `fd`; on false it is already closed and the caller just
    // returns. If fstat itself fails, its own errno is kept.
    if (::fstat(fd, &info) == 0) {
        if (S_ISREG(info.st_mode))
            return true;
        errno = EACCES;
    }
    close_keeping_errno(fd);
    return false;
}

bool copy_across(const std::string& native_from, const std::string& native_to)
{
    int from = ::open(native_from.c_str(), O_RDONLY | O_CLOEXEC);
    if (from < 0)
        return false;
    struct stat info;
    if (!regular_file(from, info))
        return false;
    // O_EXCL fails with EEXIST on an existing name, so the unlink further down can only concern a
    // file created here.
    int to = ::open(native_to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, info.st_mode & 07777);
    if (to < 0) {
        close_keeping_errno(from);
        return false;
    }
    bool ok = copy_contents(from, to);
    // close stands on the left so that it runs even when the copy has failed.
    ok = (::close(to) == 0) && ok;
    close_keeping_errno(from);
    if (!ok) {
        int saved = errno;
        ::unlink(native_to.c_str());
        errno = saved;
    }
    return ok;
}

// Matches without recursion by remembering the last '*' and the place in `name` where its run
// ends. With "*ab" and "aab", the run starts empty, 'a' fits and the second 'a' fails against 'b';
// the run then grows to one character and "ab" fits.
bool match_from(std::string_view pattern, std::string_view name)
{
    size_t p = 0, n = 0;
    size_t star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        // Tested before the literal comparison, so a '*' in the pattern is a wildcard even where
        // the name holds a '*' itself.
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || fold_case(pattern[p]) == fold_case(name[n]))) {
            ++p;
            ++n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    // Stars left over at the end match the empty run.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

} // namespace

uint32_t file_attributes(std::string_view path)
{
    std::string native = native_path(path);
    struct stat info;
    bool link = false;
    if (native.empty() || !describe(native, info, link)) {
        if (native.empty())
            errno = ENOENT;
        return attribute::kInvalid;
    }
    // The hidden bit is judged by the name as the caller wrote it. Normalising first drops a
    // trailing separator, which would leave an empty last component.
    return attributes_of(info, link, last_component(normalise_path(path)));
}

bool set_file_attributes(std::string_view path, uint32_t attributes)
{
    std::string native = native_path(path);
    struct stat info;
    if (::stat(native.c_str(), &info) != 0)
        return false;
    // Setting read-only takes the write bit from everyone, but clearing it returns it to the owner
    // alone: 0664 becomes 0444 and then 0644. stat and chmod both follow a link, so its target is
    // what changes.
    mode_t mode = info.st_mode & 07777;
    if (attributes & attribute::kReadOnly)
        mode &= ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
    else
        mode |= S_IWUSR;
    return ::chmod(native.c_str(), mode) == 0;
}

bool delete_file(std::string_view path)
{
    if (FileFaults::fail_now())
        return false;
    std::string native = native_path(path);
    struct stat info;
    if (::lstat(native.c_str(), &info) != 0)
        return false;
    // unlink looks at the permissions of the folder, not of the file, so the refusal of read-only
    // files has to be made here.
    if (S_ISDIR(info.st_mode) || (S_ISREG(info.st_mode) && !(info.st_mode & S_IWUSR))) {
        errno = EACCES;
        return false;
    }
    const WriterLock writers(native);
    return !writers.busy() && ::unlink(native.c_str()) == 0;
}

bool move_file(std::string_view from, std::string_view to)
{
    if (FileFaults::fail_now())
        return false;
    std::string native_from = native_path(from);
    std::string native_to = native_path(to);
    struct stat info;
    if (::lstat(native_from.c_str(), &info) != 0)
        return false;
    // Reports an existing target before any lock is taken; rename_no_replace tests again at the
    // moment of the rename.
    if (::lstat(native_to.c_str(), &info) == 0) {
        errno = EEXIST;
        return false;
    }
    const WriterLock writers(native_from);
    if (writers.busy())
        return false;
    if (rename_no_replace(native_from, native_to))
        return true;
    // EXDEV means the two names lie on different file systems. The copy that follows accepts
    // ordinary files only, so a folder fails there with EACCES.
    if (errno != EXDEV)
        return false;
    if (!copy_across(native_from, native_to))
        return false;
    return ::unlink(native_from.c_str()) == 0;
}

bool replace_file(std::string_view from, std::string_view to)
{
    if (FileFaults::fail_now())
        return false;
    const std::string native_from = native_path(from);
    const std::string native_to = native_path(to);
    const WriterLock source(native_from);
    const WriterLock target(native_to, &source);
    return !source.busy() && !target.busy() && ::rename(native_from.c_str(), native_to.c_str()) == 0;
}

bool rename_open_file(int native, std::string_view to)
{
    if (FileFaults::fail_now())
        return false;
    const int access = ::fcntl(native, F_GETFL);
    // The writers' lock goes with a descriptor open for writing, so a read-only one is refused.
    if (access < 0 || (access & O_ACCMODE) == O_RDONLY) {
        errno = EBADF;
        return false;
    }
    const std::string from = native_open_file_path(native);
    struct stat opened, named;
    // The name may be gone, or may by now belong to another file. Equal device and inode show that
    // it still leads to the open file, so no stranger gets renamed.
    if (from.empty() || ::fstat(native, &opened) != 0 || ::stat(from.c_str(), &named) != 0 ||
        opened.st_dev != named.st_dev || opened.st_ino != named.st_ino) {
        errno = ENOENT;
        return false;
    }
    // No WriterLock is taken here: it would collide with the lock the caller's own handle holds
    // and report EBUSY.
    return rename_no_replace(from, native_path(to));
}

bool copy_file(std::string_view from, std::string_view to, bool fail_if_exists)
{
    if (FileFaults::fail_now())
        return false;
    std::string native_to = native_path(to);
    if (fail_if_exists)
        return copy_across(native_path(from), native_to);

    int source = ::open(native_path(from).c_str(), O_RDONLY | O_CLOEXEC);
    if (source < 0)
        return false;
    struct stat info;
    if (!regular_file(source, info))
        return false;
    // `source` stays open until the replacement is over, since the filler reads from it.
    bool ok = replace_through_temp(native_to, info.st_mode & 07777,
                                   [source](int fd) { return copy_contents(source, fd); });
    close_keeping_errno(source);
    return ok;
}

bool write_file_atomic(std::string_view path, std::string_view bytes)
{
    std::string native = native_path(path);
    struct stat info;
    // An existing file keeps its permission bits. The default is 0644 because fchmod does not
    // apply the umask.
    mode_t mode = ::stat(native.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0644;
    return replace_through_temp(native, mode, [bytes](int fd) {
        return write_all(fd, bytes.data(), bytes.size());
    });
}

bool create_directory(std::string_view path)
{
    if (FileFaults::fail_now())
        return false;
    return ::mkdir(native_path(path).c_str(), 0777) == 0;
}

bool remove_directory(std::string_view path)
{
    std::string native = native_path(path);
    struct stat info;
    // rmdir refuses a symbolic link, so a link to a folder is removed with unlink.
    if (::lstat(native.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        // `info` now describes the target; a dangling link or a link to a file ends in ENOTDIR.
        if (::stat(native.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
            errno = ENOTDIR;
            return false;
        }
        return ::unlink(native.c_str()) == 0;
    }
    return ::rmdir(native.c_str()) == 0;
}

bool wildcard_match(std::string_view pattern, std::string_view name)
{
    if (match_from(pattern, name))
        return true;
    // "*.*" does not match "readme" directly, as there is no dot; without its ".*" the pattern is
    // "*", which does.
    return pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
           match_from(pattern.substr(0, pattern.size() - 2), name);
}

bool find_files(std::string_view pattern, std::vector<DirectoryEntry>& entries)
{
    entries.clear();
    std::string normal = normalise_path(pattern);
    size_t slash = normal.find_last_of('/');
    std::string folder = slash == std::string::npos ? "." : normal.substr(0, slash == 0 ? 1 : slash);
    // A view into `normal`, which must therefore stay unchanged until the loop ends.
    std::string_view name_pattern = slash == std::string::npos
                                        ? std::string_view(normal)
                                        : std::string_view(normal).substr(slash + 1);
    std::string native_folder = native_path(folder);
    DIR* dir = ::opendir(native_folder.c_str());
    if (!dir)
        return false;
    while (const dirent* entry = ::readdir(dir)) {
        std::string name = utf8_to_ansi(entry->d_name);
        if (!wildcard_match(name_pattern, name))
            continue;
        struct stat info;
        bool link = false;
        // Uses the raw name, because the converted one may have lost characters. An entry deleted
        // since it was listed is skipped.
        if (!describe(native_folder + "/" + entry->d_name, info, link))
            continue;
        DirectoryEntry found;
        found.attributes = attributes_of(info, link, name);
        found.size = S_ISREG(info.st_mode) ? static_cast<uint64_t>(info.st_size) : 0;
        found.write_time = info.st_mtime;
        // Moved only after attributes_of has read it.
        found.name = std::move(name);
        entries.push_back(std::move(found));
    }
    ::closedir(dir);
    std::sort(entries.begin(), entries.end(),
              [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.name < b.name; });
    // "." and ".." count as entries, so "*" succeeds even in an empty folder.
    if (entries.empty()) {
        errno = ENOENT;
        return false;
    }
    return true;
}

size_t page_size()
{
    long size = ::sysconf(_SC_PAGESIZE);
    return size > 0 ? static_cast<size_t>(size) : 4096;
}

} // namespace platform
