#pragma once

#include <cstddef>
#include <cstdint>

namespace vantr {

class ErrorInfo;

// A file opened with a standard open mode (in 1, out 2, ate 4, app 8,
// trunc 16, binary 32). Failures are answered as false, 0 or -1; nothing
// here throws.
class AbstractFile
{
public:
    static constexpr int kIn = 1;
    static constexpr int kOut = 2;
    static constexpr int kAte = 4;
    static constexpr int kApp = 8;
    static constexpr int kTrunc = 16;
    static constexpr int kBinary = 32;

    AbstractFile() = default;
    virtual ~AbstractFile() = default;
    AbstractFile(const AbstractFile&) = delete;
    AbstractFile& operator=(const AbstractFile&) = delete;

    // Opens through the open slot and remembers the mode when that succeeds.
    bool open(const char* name, int mode);
    // Closes an open file; the mode stays set when the close slot failed.
    bool close();
    bool is_open() const { return m_mode != 0; }
    int mode() const { return m_mode; }

    std::int64_t size() { return do_size(); }
    bool flush() { return do_flush(); }
    std::size_t read(void* buffer, std::size_t count) { return do_read(buffer, count); }
    std::size_t write(const void* buffer, std::size_t count) { return do_write(buffer, count); }
    // whence: 0 start, 1 current, 2 end; the new position or -1.
    std::int64_t seek(std::int64_t offset, int whence) { return do_seek(offset, whence); }
    // The error information of the last failure.
    virtual const ErrorInfo& error_info() const = 0;

    // The bytes a run of characters takes in the file: its length, plus one
    // for every line feed unless the file is binary.
    std::int64_t text_length(const char* begin, const char* end) const;

    // The system's memory page size (4096 when it reports none); the stream
    // buffers size their buffers by it.
    static std::size_t page_size();

protected:
    // Stores the mode of a file opened other than through `open`.
    void set_mode(int mode) { m_mode = mode; }

private:
    virtual bool do_open(const char* name, int mode) = 0;
    virtual bool do_close() = 0;
    virtual std::int64_t do_size() = 0;
    virtual bool do_flush() = 0;
    virtual std::size_t do_read(void* buffer, std::size_t count) = 0;
    virtual std::size_t do_write(const void* buffer, std::size_t count) = 0;
    virtual std::int64_t do_seek(std::int64_t offset, int whence) = 0;

    int m_mode = 0;
};

} // namespace vantr
