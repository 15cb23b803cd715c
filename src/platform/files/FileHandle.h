#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

// Open-mode bits with the values of the standard stream open modes.
namespace open_mode {
constexpr int kIn = 1;
constexpr int kOut = 2;
constexpr int kAte = 4;
constexpr int kApp = 8;
constexpr int kTrunc = 16;
constexpr int kBinary = 32;
} // namespace open_mode

// An open file with the semantics the file code above expects of the
// original system:
// - in: read an existing file; out or out+app: write, creating the file and
//   keeping its bytes (writing starts at 0 over them); in+out: both, kept;
//   out+trunc and in+out+trunc: emptied. ate moves to the end after opening;
//   app moves to the end before every write.
// - Without the binary bit reads are translated: CR LF becomes LF and Ctrl-Z
//   ends the data.
// - A file open for writing is shared for reading only: until it is closed,
//   no process opens it for writing again, nor moves, replaces or deletes it
//   through this layer (EBUSY); only its writer may rename it
//   (rename_open_file). The lock is advisory: programs that write files some
//   other way do not see it.
// Failures return false / -1 and leave errno describing them.
class FileHandle
{
public:
    using Native = int;
    static constexpr Native kInvalid = -1;

    FileHandle() = default;
    ~FileHandle();
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    // Whether `mode` (ate and binary aside) is one of the supported combinations.
    static bool mode_supported(int mode);

    // Opens windows-1251 `name`; refuses (EINVAL) an unsupported mode, and
    // (EBUSY) when this handle is already open.
    bool open(std::string_view name, int mode);
    // Works on `native` without owning it: close only forgets it.
    bool attach(Native native, int mode);
    // Closes an owned descriptor (its result), forgets an attached one (true).
    bool close();

    bool is_open() const { return m_native != kInvalid; }
    Native native() const { return m_native; }
    int mode() const { return m_mode; }

    // Reads up to `count` bytes into `buffer`, translated in text mode;
    // `done` receives the number of bytes stored, 0 only at the end of the
    // data.
    bool read(void* buffer, size_t count, size_t& done);
    // Writes until all bytes are written or a write fails.
    bool write(const void* buffer, size_t count, size_t& done);
    // whence: 0 start, 1 current, 2 end. The new position, or -1.
    int64_t seek(int64_t distance, int whence);
    int64_t size() const;
    bool flush();
    // Cuts the file at the current position.
    bool set_end();

private:
    // Translates a chunk in place; its kept length. `ended` is set at a Ctrl-Z.
    size_t translate_text(char* bytes, size_t count, bool& ended);

    Native m_native = kInvalid;
    int m_mode = 0;
    bool m_owned = false;
};

} // namespace platform
