#pragma once

#include <atomic>

namespace platform {

// A disk that fails, for tests: while one exists, the `fail_at`-th
// changing operation of the file layer from then on (0 the next one) fails
// with EIO, as a full disk or a pulled drive would; the others run
// normally. Changing operations are opening a file for writing, each
// write, closing a written file, deleting, moving, renaming, copying and
// making a folder. Lets a test fail a save at every step in turn.
class FileFaults
{
public:
    explicit FileFaults(int fail_at);
    ~FileFaults();
    FileFaults(const FileFaults&) = delete;
    FileFaults& operator=(const FileFaults&) = delete;

    // Whether the operation chosen has failed.
    bool triggered() const { return m_triggered.load(); }

    // Asked by the file layer before each changing operation: true (errno
    // EIO) when this one is to fail.
    static bool fail_now();

private:
    std::atomic<int> m_remaining;
    std::atomic<bool> m_triggered{false};
};

} // namespace platform
